/*
 * Parses INI bytes into sections of lines kept in file order, and writes them back as text. The
 * constructor splits the bytes into lines and decodes each one. It sends section headers through
 * SectionFor and every other line through AddLine. Find, Set and Erase then reach a line through
 * two lower-cased indexes: sectionIndex_ maps a name to its position in sections_, and each
 * section's index maps a key to its position in that section's lines. Erased lines stay in place
 * with a flag, so stored positions keep pointing at the right line; Text skips them.
 */
#include "framework/app/Inifile.h"

#include "framework/utils/Stringutils.h"

#include <algorithm>
#include <utility>

namespace App {
namespace {

// Only ASCII letters change, so the bytes of multi-byte UTF-8 characters pass through untouched.
std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The index N of an item name "<prefix>N", written as a number is written (no sign, no leading
// zero); -1 when the name is not one.
std::int64_t ItemIndex(std::string_view lowerName, std::string_view lowerPrefix)
{
    if (!lowerName.starts_with(lowerPrefix))
        return -1;
    const std::string_view digits = lowerName.substr(lowerPrefix.size());
    // Ten digits at most keeps n at or below 9999999999, well within int64; "0" passes but "01"
    // does not. With prefix "item_": "item_7" gives 7, while "item_07" and "item_" give -1.
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    std::int64_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// One line's text as UTF-8: the line as it stands when it is valid UTF-8, else read as Latin-1.
std::string LineText(std::string_view line)
{
    // The choice is made per line, so a file that mixes UTF-8 lines and Latin-1 lines still reads
    // each one.
    return IsValidUtf8(line) ? std::string(line) : Latin1ToUtf8(line);
}

} // namespace

IniFile::IniFile(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    Section* current = nullptr;
    while (!bytes.empty()) {
        // find_first_of gives npos on a last line with no ending, and min turns that into the rest
        // of the bytes.
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        const std::string line = Trim(LineText(bytes.substr(0, end)));
        bytes.remove_prefix(end);
        // Drops the line ending: "\r\n" counts as one ending, otherwise a single '\r' or '\n', or
        // nothing at the very end. So "a\r\n\nb" yields "a", "" and "b".
        bytes.remove_prefix(bytes.starts_with("\r\n") ? 2 : std::min<std::size_t>(bytes.size(), 1));
        if (line.empty() || line[0] == ';')
            continue;
        // A repeated header returns the existing section, so its lines join that section. current
        // is taken from each SectionFor after any growth of sections_. It stays null before the
        // first header, so those lines are dropped.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            current = &SectionFor(std::string_view(line).substr(1, line.size() - 2));
        else if (current)
            AddLine(*current, line);
    }
}

void IniFile::AddLine(Section& section, std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        // A line without '=' is kept as text but is not indexed, so Find never reaches it.
        section.lines.push_back({std::string(line), "", false, false});
        return;
    }
    // The line splits at the first '=', so the value may itself hold '='.
    Line entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), true, false};
    // Only a key not yet in the section is stored; a later duplicate, in any case, is dropped
    // whole.
    if (section.index.emplace(Lower(entry.key), section.lines.size()).second)
        section.lines.push_back(std::move(entry));
}

std::string IniFile::Text() const
{
    std::string out;
    for (const Section& section : sections_) {
        // The name is written as first seen, and a section with no lines still gets its header.
        out += "[" + section.name + "]\r\n";
        for (const Line& line : section.lines) {
            if (line.erased)
                continue;
            out += line.key;
            if (line.isKey)
                out += "=" + line.value;
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const
{
    const auto found = sectionIndex_.find(Lower(name));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

IniFile::Section* IniFile::FindSection(std::string_view name)
{
    // Reuses the const lookup instead of repeating it.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

IniFile::Section& IniFile::SectionFor(std::string_view name)
{
    // The next position is offered; when the name is already known, emplace keeps the old position
    // and nothing is pushed.
    const auto [found, added] = sectionIndex_.emplace(Lower(name), sections_.size());
    if (added)
        sections_.push_back({std::string(name), {}, {}});
    return sections_[found->second];
}

const std::string* IniFile::Find(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (!s)
        return nullptr;
    const auto found = s->index.find(Lower(key));
    // The pointer refers into the section's lines, so a Set that appends a line to that section
    // may move what it points to.
    return found == s->index.end() ? nullptr : &s->lines[found->second].value;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    Section& s = SectionFor(section);
    const auto [found, added] = s.index.emplace(Lower(key), s.lines.size());
    if (added)
        s.lines.push_back({std::string(key), std::string(value), true, false});
    else
        s.lines[found->second].value = value;
}

void IniFile::Erase(std::string_view section, std::string_view key)
{
    Section* s = FindSection(section);
    if (!s)
        return;
    const auto line = s->index.find(Lower(key));
    if (line == s->index.end())
        return;
    // The line is flagged, not removed, because removing it would shift later lines and break the
    // positions held in index.
    s->lines[line->second].erased = true;
    s->index.erase(line);
}

template <class Visit>
void IniFile::ForEachIndexed(const Section& section, std::string_view key, std::int64_t limit, Visit visit) const
{
    const std::string prefix = Lower(key) + "_";
    // The index has no set order, so callers must order what they collect.
    for (const auto& [name, line] : section.index) {
        const std::int64_t n = ItemIndex(name, prefix);
        if (n >= 0 && n < limit)
            visit(static_cast<std::int32_t>(n), line);
    }
}

std::vector<std::pair<std::int32_t, std::string>> IniFile::IndexedValues(std::string_view section, std::string_view key,
                                                                         std::int64_t limit) const
{
    std::vector<std::pair<std::int32_t, std::string>> items;
    if (const Section* s = FindSection(section))
        ForEachIndexed(*s, key, limit, [&](std::int32_t n, std::size_t line) { items.emplace_back(n, s->lines[line].value); });
    // Example: key "Item", limit 5, keys "Item_2", "ITEM_0", "Item_01" and "Item_9" give (0, …)
    // then (2, …). "01" is malformed, and 9 is not below 5.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return items;
}

void IniFile::EraseIndexed(std::string_view section, std::string_view key, std::int64_t limit)
{
    const Section* s = FindSection(section);
    if (!s)
        return;
    // Names are gathered first because Erase removes entries from the very index being walked.
    std::vector<std::string> names;
    ForEachIndexed(*s, key, limit, [&](std::int32_t, std::size_t line) { names.push_back(s->lines[line].key); });
    for (const std::string& name : names)
        Erase(section, name);
}

} // namespace App
