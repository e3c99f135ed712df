// An INI file held in memory: sections of "key=value" lines, kept in file order. Section and key
// names compare without regard to (ASCII) case; new sections go to the end of the file and new
// keys to the end of their section.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace App {

class IniFile {
public:
    IniFile() = default;

    // Reads INI text: each line is UTF-8 when it is valid UTF-8 and Latin-1 otherwise (a leading
    // byte-order mark is skipped); lines end in "\r\n", "\n" or a lone "\r". Keys and values
    // lose their surrounding blanks; empty lines, ";" comments and lines before the first section
    // are dropped, and a key that appears twice in a section keeps its first value.
    explicit IniFile(std::string_view bytes);

    // UTF-8 text without a byte-order mark, every line ending in "\r\n", a blank line after each
    // section.
    std::string Text() const;

    // The value of a key, or nullptr when the key is missing.
    const std::string* Find(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void Erase(std::string_view section, std::string_view key);

    // The items key + "_" + N (N decimal, as a number is written) of a section with 0 <= N < limit,
    // in order of N. The work is bounded by the keys that exist, not by limit.
    std::vector<std::pair<std::int32_t, std::string>> IndexedValues(std::string_view section, std::string_view key,
                                                                    std::int64_t limit) const;
    void EraseIndexed(std::string_view section, std::string_view key, std::int64_t limit);

private:
    struct Line {
        std::string key;
        std::string value;
        bool isKey = true; // false: a line without "=", kept as it stands
        bool erased = false;
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> index; // lower-case key -> line
    };

    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);
    Section& SectionFor(std::string_view name);
    void AddLine(Section& section, std::string_view line);
    // Calls visit(N, line) for every live item key + "_" + N with 0 <= N < limit.
    template <class Visit>
    void ForEachIndexed(const Section& section, std::string_view key, std::int64_t limit, Visit visit) const;

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;
};

} // namespace App
