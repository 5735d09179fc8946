// Looking up the visible texts of the current language by (section, key).
// Logic code takes a Texts& so that it never depends on how the language file
// is read; tests hand it a MapTexts filled with the few texts they need.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace morvaine {

class Texts {
public:
    virtual ~Texts() = default;
    // The text of (section, key); an unknown pair gives an empty text.
    virtual std::string text(std::string_view section, std::string_view key) const = 0;
};

// The caption of an OK button: the language's word, or "OK" while no language
// file has given one (the language choice at the first start).
inline std::string okCaption(const std::string& languageOk) { return languageOk.empty() ? "OK" : languageOk; }

using TextLookup = std::function<std::string(std::string_view section, std::string_view key)>;

// Adapts any lookup function (for example the language module's) to Texts.
class FunctionTexts final : public Texts {
public:
    explicit FunctionTexts(TextLookup lookup) : lookup_(std::move(lookup)) {}
    std::string text(std::string_view section, std::string_view key) const override {
        return lookup_ ? lookup_(section, key) : std::string();
    }

private:
    TextLookup lookup_;
};

// A small in-memory table; sections and keys are matched exactly.
class MapTexts final : public Texts {
public:
    MapTexts() = default;
    // {{"Message", "20", "Invalid entry"}, ...}
    MapTexts(std::initializer_list<std::tuple<std::string, std::string, std::string>> init) {
        for (const auto& [section, key, value] : init) table_[{section, key}] = value;
    }
    void set(std::string section, std::string key, std::string value) {
        table_[{std::move(section), std::move(key)}] = std::move(value);
    }
    std::string text(std::string_view section, std::string_view key) const override {
        auto it = table_.find({std::string(section), std::string(key)});
        return it == table_.end() ? std::string() : it->second;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> table_;
};

}  // namespace morvaine
