#include "app/type_reference.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "platform/core/type_registry.h"

namespace playrooms {

namespace {

constexpr const char* kNoMeaning = "(no description yet)";

std::string meaningOf(const std::string& m) { return m.empty() ? kNoMeaning : m; }

// "one of Simple, Sliced or Tiled" for enums, else the type's name.
std::string typeOf(const FieldInfo& f) {
  if (f.choices.empty()) return f.typeName;
  std::string out = "one of ";
  for (size_t i = 0; i < f.choices.size(); ++i)
    out += (i == 0 ? "" : i + 1 == f.choices.size() ? " or " : ", ") + f.choices[i];
  return out;
}

std::string signature(const OperationInfo& op) {
  return op.name + "(" + (op.argType == "none" ? "" : op.argType) + ")";
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Markdown table cells: a bar would end the cell, a newline the row.
std::string cell(std::string s) {
  std::string out;
  for (char c : s) {
    if (c == '|') out += "\\|";
    else if (c == '\n') out += ' ';
    else out += c;
  }
  return out;
}

std::string anchor(const std::string& name) { return lower(name); }

// "required", "required with X", "optional", "set by the game": what an empty value means.
bool isEmptyRule(const std::string& constraint) {
  return constraint.rfind("required", 0) == 0 || constraint == "optional" || constraint == "set by the game";
}

std::string capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

std::string companionNames(const TypeRegistry& registry, const TypeInfo& type) {
  std::string out;
  for (const auto& c : type.companions) {
    const TypeInfo* info = registry.find(c);
    out += (out.empty() ? "" : ", ") + (info ? info->name : std::string("an unregistered type"));
  }
  return out;
}

}  // namespace

void printTypeList(const TypeRegistry& registry, std::ostream& out) {
  auto types = registry.all();
  size_t width = 0;
  for (const TypeInfo* t : types) width = std::max(width, t->name.size());
  for (const TypeInfo* t : types)
    out << t->name << std::string(width + 2 - t->name.size(), ' ') << meaningOf(t->meaning) << "\n";
  out << "\n" << types.size() << " types; `playrooms --describe TYPE` shows one with its fields.\n";
}

bool printType(const TypeRegistry& registry, const std::string& name, std::ostream& out, std::ostream& err) {
  const TypeInfo* type = registry.find(name);
  if (!type) {
    auto close = closeTypeNames(registry, name);
    err << "playrooms: no component type \"" << name << "\"";
    if (!close.empty()) {
      err << "; did you mean ";
      for (size_t i = 0; i < close.size(); ++i)
        err << (i == 0 ? "" : i + 1 == close.size() ? " or " : ", ") << close[i];
      err << "?";
    }
    err << "\n`playrooms --describe` lists every type.\n";
    return false;
  }
  json defaults = defaultsOf(*type);
  out << type->name << "\n  " << meaningOf(type->meaning) << "\n";
  if (!type->fields.empty()) {
    out << "\nFields (name: type = default):\n";
    for (const auto& f : type->fields) {
      out << "  " << f.name << ": " << typeOf(f) << " = " << valueText(defaults[f.name]);
      if (!f.constraint.empty()) out << "  (" << f.constraint << ")";
      out << "\n      " << meaningOf(f.meaning) << "\n";
    }
  }
  if (!type->operations.empty()) {
    out << "\nOperations (callable by name from clip events, buttons and delayed actions):\n";
    for (const auto& op : type->operations) out << "  " << signature(op) << "\n      " << meaningOf(op.meaning) << "\n";
  }
  if (!type->companions.empty())
    out << "\nNeeds on the same object (added with its defaults when missing): " << companionNames(registry, *type)
        << "\n";
  return true;
}

void printMarkdown(const TypeRegistry& registry, std::ostream& out) {
  auto types = registry.all();
  out << "# Behaviours and components\n\n"
         "Every component type a scene file can name, with its fields (the `default` is what the\n"
         "component holds when the file leaves the field out) and the operations that clip events,\n"
         "buttons and delayed actions can call by name. The validator reports a value that breaks a\n"
         "field's rule. The same reference is printed by `playrooms --describe [TYPE]`.\n\n"
         "This page is generated from the type registry; do not edit it by hand. Regenerate it with\n"
         "`build/playrooms --describe --markdown > docs/behaviours.md`.\n\n";
  for (size_t i = 0; i < types.size(); ++i)
    out << (i ? " · " : "") << "[" << types[i]->name << "](#" << anchor(types[i]->name) << ")";
  out << "\n";
  for (const TypeInfo* t : types) {
    json defaults = defaultsOf(*t);
    out << "\n## " << t->name << "\n\n" << meaningOf(t->meaning) << "\n";
    if (!t->fields.empty()) {
      out << "\n| field | type | default | meaning |\n|---|---|---|---|\n";
      for (const auto& f : t->fields) {
        std::string meaning = meaningOf(f.meaning);
        if (isEmptyRule(f.constraint)) meaning += " " + capitalised(f.constraint) + ".";
        else if (!f.constraint.empty()) meaning += " Must be " + f.constraint + ".";
        out << "| `" << f.name << "` | " << cell(typeOf(f)) << " | `" << cell(valueText(defaults[f.name])) << "` | "
            << cell(meaning) << " |\n";
      }
    }
    if (!t->operations.empty()) {
      out << "\n| operation | meaning |\n|---|---|\n";
      for (const auto& op : t->operations)
        out << "| `" << signature(op) << "` | " << cell(meaningOf(op.meaning)) << " |\n";
    }
    if (!t->companions.empty())
      out << "\nNeeds on the same object (added with its defaults when missing): " << companionNames(registry, *t)
          << ".\n";
  }
}

std::vector<std::string> closeTypeNames(const TypeRegistry& registry, const std::string& name) {
  const std::string wanted = lower(name);
  std::vector<std::pair<size_t, std::string>> scored;
  for (const TypeInfo* t : registry.all()) {
    const std::string candidate = lower(t->name);
    size_t d = editDistance(wanted, candidate);
    bool part = wanted.size() >= 3 && (candidate.find(wanted) != std::string::npos ||
                                       wanted.find(candidate) != std::string::npos);
    if (d <= std::max<size_t>(2, wanted.size() / 3) || part) scored.emplace_back(part ? std::min<size_t>(d, 3) : d, t->name);
  }
  std::sort(scored.begin(), scored.end());
  std::vector<std::string> out;
  for (size_t i = 0; i < scored.size() && i < 5; ++i) out.push_back(scored[i].second);
  return out;
}

}  // namespace playrooms
