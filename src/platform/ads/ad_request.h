// AdRequest: what the game sends with every ad load. The game is made for young children, so
// every request carries the child-directed treatment, the under-age-of-consent flag and the
// most restrictive content rating; these are the type's defaults and the service stand-in
// refuses a request without them. There is no field for an advertising identifier, and the
// service interface has no way to read one.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace playrooms {

struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;  // e.g. "npa" = "1": non-personalised ads only
  bool childDirected = true;
  bool underAgeOfConsent = true;
  std::string maxAdContentRating = "G";  // the most restrictive rating

  // Empty when the request may go out; otherwise why it may not.
  std::string refusal() const;
  nlohmann::json toJson() const;
};

}  // namespace playrooms
