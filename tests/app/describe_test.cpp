// The designer's reference: `playrooms --describe` and the generated page.
#include <gtest/gtest.h>

#include <sstream>

#include "app/app_main.h"
#include "app/register_all.h"
#include "app/type_reference.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/core_types.h"
#include "platform/core/sprite_view.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/ui_types.h"

namespace playrooms {
namespace {

// Checks the component reference from two sides. Some tests run the app's entry point in-process
// and look for pieces of its captured output. Others fill a registry of their own and inspect its
// entries, or print it as a Markdown page. Working on local registries keeps the types invented
// here out of the real list.
struct Outcome {
  int status = 0;
  std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Outcome r;
  // No process is started: both streams are strings, so normal output and errors can be checked
  // apart.
  r.status = appMain(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// A plain substring search. Expected texts therefore carry their own newlines and indents where
// the layout matters.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The game's reference page is generated from these: none may be blank.
TEST(Describe, EveryTypeFieldAndOperationHasAMeaning) {
  TypeRegistry r;
  registerAllTypes(r);
  for (const TypeInfo* t : r.all()) {
    // EXPECT instead of ASSERT, so one run lists every blank meaning and not just the first.
    EXPECT_FALSE(t->meaning.empty()) << t->name;
    for (const auto& f : t->fields) EXPECT_FALSE(f.meaning.empty()) << t->name << "." << f.name;
    for (const auto& o : t->operations) EXPECT_FALSE(o.meaning.empty()) << t->name << "." << o.name;
  }
}

// Every reference a designer fills says what leaving it empty means: required (always or when
// a setting asks for it, and then the validator names it), optional, or set by the game.
TEST(Describe, EveryReferenceFieldSaysWhetherItMayStayEmpty) {
  TypeRegistry r;
  registerAllTypes(r);
  for (const TypeInfo* t : r.all())
    for (const auto& f : t->fields) {
      // Selected by the printed type name, so a new kind of reference field has to be added here
      // to be covered.
      if (f.typeName != "reference" && f.typeName != "array of reference") continue;
      const std::string& c = f.constraint;
      // rfind with position 0 is a prefix test: "required" may be followed by a condition, while
      // the other two rules must match exactly.
      EXPECT_TRUE(c.rfind("required", 0) == 0 || c == "optional" || c == "set by the game")
          << t->name << "." << f.name << " has no rule for an empty value";
    }
}

TEST(Describe, OneTypeShowsItsFieldsWithTypesDefaultsRulesAndOperations) {
  Outcome r = run({"--describe", "AudioChannel"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(has(r.out, "AudioChannel\n  Plays one sound"));
  EXPECT_TRUE(has(r.out, "  volume: float = 1  (0 to 1)\n      Loudness from 0"));
  EXPECT_TRUE(has(r.out, "  clip: audio clip = none\n"));
  EXPECT_TRUE(has(r.out, "  PlayOneShot(string)\n      Plays the sound recipe"));

  r = run({"--describe", "SpriteView"});
  // The newline right after the default also shows that no rule in brackets follows it.
  EXPECT_TRUE(has(r.out, "  drawMode: one of Simple, Sliced or Tiled = \"Simple\"\n"));
  EXPECT_TRUE(has(r.out, "  size: vec2 = [1, 1]\n"));

  r = run({"--describe"});
  EXPECT_EQ(r.status, 0);
  // The newline before and the space after pin a whole name at the start of a line, so a mention
  // inside another type's text does not count.
  EXPECT_TRUE(has(r.out, "\nCircleCollider "));
  EXPECT_TRUE(has(r.out, "\nItemMover "));  // game types are listed with the platform's
}

TEST(Describe, AnUnknownTypeOrABadArgumentIsAnErrorNamingCloseMatches) {
  struct Case {
    // Three outcomes for a wrong name: a misspelling finds its near match regardless of case, a
    // part shared by several names lists them all, and a name close to nothing points to the full
    // list.
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--describe", "spriteveiw"}, "no component type \"spriteveiw\"; did you mean SpriteView?"},
      {{"--describe", "Collider"}, "did you mean BoxCollider or CircleCollider?"},
      {{"--describe", "Zebra"}, "no component type \"Zebra\"\n`playrooms --describe` lists every type."},
      {{"--describe", "SpriteView", "Camera"}, "--describe takes one type name or --markdown"},
      {{"--describe", "--markdwon"}, "--describe takes one type name or --markdown"},
  };
  for (const Case& c : cases) {
    Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[1];
    // Nothing goes to normal output on an error, so redirected output never holds a half answer.
    EXPECT_EQ(r.out, "") << c.args[1];
    EXPECT_TRUE(has(r.err, c.err)) << r.err;
  }
}

// Its values are picked to test the printing: the label holds a bar, which would split a Markdown
// table cell, and the mode must appear by name instead of as a number.
class Gauge : public Component {
 public:
  float level = 0.25f;
  std::string label = "a|b";
  SpriteDrawMode mode = SpriteDrawMode::Tiled;
  void reset() {}
};

// Has nothing to list and is registered as "Plain", so the page must use the registered name and
// still show a section.
class Blank : public Component {};

TEST(Describe, ThePageShowsEveryTypeAndMarksWhatIsNotDescribedYet) {
  TypeRegistry r;
  // The label and Reset get no meaning on purpose, to bring out the placeholder text.
  r.add<Gauge>("Gauge")
      .describe("Shows a level.")
      .field("level", &Gauge::level, "How full.")
      .field("label", &Gauge::label)
      .field("mode", &Gauge::mode, "How it draws.")
      .positive("level")
      .operation("Reset", &Gauge::reset);
  r.add<Blank>("Plain");
  std::ostringstream out;
  printMarkdown(r, out);
  const std::string page = out.str();
  EXPECT_TRUE(has(page, "[Gauge](#gauge) · [Plain](#plain)\n"));
  EXPECT_TRUE(has(page, "\n## Gauge\n\nShows a level.\n"));
  EXPECT_TRUE(has(page, "| `level` | float | `0.25` | How full. Must be > 0. |\n"));
  // Once C++ escapes are undone the page holds a\|b, the form that keeps the bar inside its cell.
  EXPECT_TRUE(has(page, "| `label` | string | `\"a\\|b\"` | (no description yet) |\n"));
  EXPECT_TRUE(has(page, "| `mode` | one of Simple, Sliced or Tiled | `\"Tiled\"` | How it draws. |\n"));
  EXPECT_TRUE(has(page, "| `Reset()` | (no description yet) |\n"));
  EXPECT_TRUE(has(page, "\n## Plain\n\n(no description yet)\n"));
}

}  // namespace
}  // namespace playrooms
