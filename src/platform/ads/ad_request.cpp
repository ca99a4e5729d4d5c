/*
 * Checks a request field by field and returns the first fault as text, with an empty string
 * meaning it may go out, and also turns the fields into JSON.
 */
#include "platform/ads/ad_request.h"

namespace playrooms {

std::string AdRequest::refusal() const {
  if (!childDirected) return "the request is not marked child-directed";
  if (!underAgeOfConsent) return "the request is not marked under the age of consent";
  if (maxAdContentRating != "G") return "the content rating \"" + maxAdContentRating + "\" is not the most restrictive (G)";
  return {};
}

nlohmann::json AdRequest::toJson() const {
  return {{"keywords", keywords},
          {"extras", extras},
          {"childDirected", childDirected},
          {"underAgeOfConsent", underAgeOfConsent},
          {"maxAdContentRating", maxAdContentRating}};
}

}  // namespace playrooms
