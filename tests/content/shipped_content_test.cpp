// Everything the game ships must validate clean with every component type registered.
#include <gtest/gtest.h>

#include <sstream>

#include "app/register_all.h"
#include "platform/core/type_registry.h"
#include "platform/scene/validator.h"

namespace playrooms {
namespace {

TEST(ShippedContent, BuildListAndEveryScenesValidateClean) {
  registerAllTypes(TypeRegistry::global());
  std::ostringstream out;
  EXPECT_EQ(validateFiles({"assets/build_list.json"}, out), 0);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace playrooms
