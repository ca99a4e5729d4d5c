// The type registry: field values out of their type's range are errors, never wrapped or
// infinite values; constraints become checks; defaults come from a fresh component.
#include "platform/core/type_registry.h"

#include <gtest/gtest.h>

#include "platform/core/layers.h"
#include "platform/core/sprite_view.h"

namespace playrooms {
namespace {

// A component with one field for each kind of value registered below. The defaults matter to the
// tests: speed 1.5 lies outside its registered 0 to 1, count and size keep their limits, and
// label, target and arrayOfPoints start empty, so a new Sample breaks exactly four constraints.
class Sample : public Component {
 public:
  int count = 3;
  float speed = 1.5f;
  Vec2 size{1, 2};
  SpriteDrawMode mode = SpriteDrawMode::Sliced;
  LayerMask mask = 0;
  std::string label;
  Ref<SceneObject> target;
  std::vector<Ref<SceneObject>> arrayOfPoints;
};

class NoContext : public FieldReadContext {
 public:
  // Drops the look-up, so a reference read through this context would stay unset; the tests read
  // only numbers, vectors and enums with it.
  void resolveLater(const std::string&, std::function<std::string(SceneObject&)>) override {}
};

struct Fixture {
  TypeRegistry registry;
  const TypeInfo* info = nullptr;
  Sample sample;
  NoContext context;
  Fixture() {
    // The order of the constraint calls is the order in which the checks later report, target
    // first and speed last; the tests compare whole lists and rely on it.
    registry.add<Sample>("Sample")
        .describe("A sample type.")
        .field("count", &Sample::count, "How many.")
        .field("speed", &Sample::speed)
        .field("size", &Sample::size)
        .field("mode", &Sample::mode)
        .field("mask", &Sample::mask)
        .field("label", &Sample::label)
        .field("target", &Sample::target)
        .field("arrayOfPoints", &Sample::arrayOfPoints)
        .required("target")
        .required("arrayOfPoints")
        .required("label")
        .positive("size")
        .atLeast("count", 0)
        .within("speed", 0, 1);
    info = registry.find("Sample");
  }
  // The error text of reading `value` into `field`; empty when it read fine.
  std::string read(const std::string& field, const json& value) {
    try {
      // The result of findField is used unchecked, so `field` must be a registered name. Only
      // FieldError becomes text; another exception fails the test.
      info->findField(field)->read(sample, value, context);
    } catch (const FieldError& e) {
      return e.what();
    }
    return {};
  }
  std::vector<CheckProblem> check() {
    std::vector<CheckProblem> out;
    for (const auto& c : info->checks) c(sample, out);
    return out;
  }
};

TEST(TypeRegistryCodecs, ValuesBeyondTheFieldsRangeAreErrorsNamingTheRange) {
  // Values are kept as JSON text so that the parser picks the number type, as it does for a file:
  // 18446744073709551615 fits only an unsigned 64-bit number, and 4294967298 cut to 32 bits would
  // turn into 2.
  struct Case {
    const char* field;
    const char* value;
    const char* error;  // a part of the error text; empty: reads fine
  } cases[] = {
      {"count", "2147483647", ""},
      {"count", "-2147483648", ""},
      {"count", "2147483648", "out of range for an int (-2147483648 to 2147483647)"},
      {"count", "4294967298", "4294967298 is out of range"},
      {"count", "-2147483649", "out of range"},
      {"count", "18446744073709551615", "out of range"},
      {"count", "1.5", "expected an integer"},
      {"speed", "3.4e38", ""},
      {"speed", "1e39", "beyond the range of a float"},
      {"speed", "-1e39", "beyond the range of a float"},
      {"size", "[1, 1e39]", "beyond the range of a float"},
      {"mode", "\"Tiled\"", ""},
      {"mode", "1", ""},
      {"mode", "3", "3 is not a drawMode (0 to 2); use \"Simple\", \"Sliced\" or \"Tiled\""},
      {"mode", "-1", "is not a drawMode"},
      {"mode", "18446744073709551615", "is not a drawMode"},
      {"mode", "\"sliced\"", "unknown value \"sliced\" for drawMode; use \"Simple\", \"Sliced\" or \"Tiled\""},
      {"mask", "4294967295", ""},
      {"mask", "-1", ""},
      {"mask", "4294967296", "out of range for a layer mask"},
      {"mask", "-2147483649", "out of range for a layer mask"},
  };
  for (const Case& c : cases) {
    Fixture f;
    std::string error = f.read(c.field, json::parse(c.value));
    if (std::string(c.error).empty()) EXPECT_EQ(error, "") << c.field << " = " << c.value;
    else EXPECT_NE(error.find(c.error), std::string::npos) << c.field << " = " << c.value << ": " << error;
  }
}

TEST(TypeRegistryCodecs, InRangeValuesLoadAsWritten) {
  Fixture f;
  EXPECT_EQ(f.read("count", -2147483648LL), "");
  EXPECT_EQ(f.sample.count, INT_MIN);
  EXPECT_EQ(f.read("mode", 2), "");
  EXPECT_EQ(f.sample.mode, SpriteDrawMode::Tiled);
  // As 32 unsigned bits -1 is 4294967295, the mask with each bit set.
  EXPECT_EQ(f.read("mask", -1), "");
  EXPECT_EQ(f.sample.mask, Layers::kAll);
  EXPECT_EQ(f.read("mask", 5), "");
  EXPECT_EQ(f.sample.mask, 5u);
  // A value that failed leaves the field as it was.
  EXPECT_NE(f.read("count", 4294967298LL), "");
  // A read that stored the value before checking its range would leave 2 here.
  EXPECT_EQ(f.sample.count, INT_MIN);
}

TEST(TypeRegistryConstraints, EachConstraintNamesItsFieldWhenBroken) {
  Fixture f;
  // The defaults break required (nothing set) but keep the ranges except speed's.
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& p : f.check()) found.emplace_back(p.field, p.message);
  // Count 3 and size (1, 2) are within their limits and so do not appear.
  EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                       {"target", "is required and empty: give it an object path"},
                       {"arrayOfPoints", "is required and empty: give it at least one element"},
                       {"label", "is required and empty: give it a value"},
                       {"speed", "must be 0 to 1, got 1.5"},
                   }));
  // Speed has a value, only a wrong one, so it is not flagged as an empty required field.
  for (const auto& p : f.check()) EXPECT_EQ(p.emptyRequired, p.field != "speed") << p.field;

  f.sample.label = "x";
  // One element satisfies required even though the reference in it is still unset.
  f.sample.arrayOfPoints.resize(1);
  // The upper limit belongs to the range: 1 is accepted.
  f.sample.speed = 1;
  // One component at 0 is enough to break the positive constraint for the whole vector.
  f.sample.size = {1, 0};
  f.sample.count = -1;
  found.clear();
  for (const auto& p : f.check()) found.emplace_back(p.field, p.message);
  EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                       {"target", "is required and empty: give it an object path"},
                       {"size", "must be > 0, got [1, 0]"},
                       {"count", "must be >= 0, got -1"},
                   }));
}

TEST(TypeRegistryConstraints, TheReferenceShowsConstraintsAndDefaults) {
  Fixture f;
  EXPECT_EQ(f.info->findField("target")->constraint, "required");
  EXPECT_EQ(f.info->findField("size")->constraint, "> 0");
  EXPECT_EQ(f.info->findField("count")->constraint, ">= 0");
  EXPECT_EQ(f.info->findField("speed")->constraint, "0 to 1");
  EXPECT_EQ(f.info->findField("mode")->constraint, "");
  // Takes only the type information, so values set on the fixture's sample cannot leak in; 1.5 is
  // reported although it breaks speed's own range.
  json d = defaultsOf(*f.info);
  EXPECT_EQ(d["count"], 3);
  EXPECT_EQ(d["speed"], 1.5);
  // Enums come out by name and an unset reference as null, not as a number or an empty path.
  EXPECT_EQ(d["mode"], "Sliced");
  EXPECT_EQ(d["target"], nullptr);
  EXPECT_EQ(d["size"], json::parse("[1.0, 2.0]"));
}

TEST(TypeRegistryConstraints, AMisspeltOrMisfittingConstraintFailsAtRegistration) {
  TypeRegistry r;
  auto b = r.add<Sample>("Sample").field("count", &Sample::count).field("label", &Sample::label);
  // No call suits a registered field: lable is unknown, an int has no empty state, and a string
  // cannot be compared with 0.
  EXPECT_THROW(b.required("lable"), std::logic_error);
  EXPECT_THROW(b.required("count"), std::logic_error);
  EXPECT_THROW(b.positive("label"), std::logic_error);
}

}  // namespace
}  // namespace playrooms
