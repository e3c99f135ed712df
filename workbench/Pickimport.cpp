#include "workbench/Pickimport.h"

#include "framework/utils/Numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

namespace {

constexpr float NotRead = std::numeric_limits<float>::quiet_NaN();
constexpr int ProgressInterval = 100;
constexpr int EstimateLines = 10;
// The most room an import reserves for its records before reading them.
constexpr std::size_t ReserveLimitBytes = std::size_t{64} << 20;

// The length of a line without its line end ("\n" or "\r\n").
std::size_t LengthWithoutLineEnd(std::string_view line)
{
    std::size_t length = line.size();
    if (length > 0 && line[length - 1] == '\n')
        --length;
    if (length > 0 && line[length - 1] == '\r' && length < line.size())
        --length;
    return length;
}

// Reads a text file line by line through a buffer: a line ends after its '\n' or at the end of
// the file, so a last line without a line end is a line too. A line of more than
// IMPORT_LINE_LIMIT characters before its line end is not read.
class LineReader {
public:
    enum class Result { Line, End, TooLong };

    explicit LineReader(std::FILE* file) : file_(file) { buffer_.resize(1 << 16); }

    // The next line with its line end, valid until the next call; at the end of the file, or for
    // a line too long, line is left as it was.
    Result Next(std::string_view& line)
    {
        // A line that lies wholly in the buffer is taken where it lies.
        if (next_ < end_) {
            const char* start = buffer_.data() + next_;
            if (const void* lineEnd = std::memchr(start, '\n', end_ - next_)) {
                const std::string_view found(start, static_cast<std::size_t>(static_cast<const char*>(lineEnd) - start) + 1);
                if (LengthWithoutLineEnd(found) > IMPORT_LINE_LIMIT)
                    return Result::TooLong;
                Take(found.size());
                line = found;
                return Result::Line;
            }
        }
        building_.clear();
        for (bool ended = false; !ended;) {
            if (next_ == end_ && !Refill())
                break;
            const char* start = buffer_.data() + next_;
            const void* lineEnd = std::memchr(start, '\n', end_ - next_);
            ended = lineEnd != nullptr;
            const std::size_t taken =
                ended ? static_cast<std::size_t>(static_cast<const char*>(lineEnd) - start) + 1 : end_ - next_;
            building_.append(start, taken);
            Take(taken);
            // Until its end is found, a line may still end in "\r\n".
            if (building_.size() > IMPORT_LINE_LIMIT + 1)
                break;
        }
        if (LengthWithoutLineEnd(building_) > IMPORT_LINE_LIMIT)
            return Result::TooLong;
        if (building_.empty())
            return Result::End;
        line_.swap(building_);
        line = line_;
        return Result::Line;
    }

    // The bytes of the file taken so far.
    std::int64_t Position() const { return consumed_; }

private:
    void Take(std::size_t count)
    {
        next_ += count;
        consumed_ += static_cast<std::int64_t>(count);
    }

    bool Refill()
    {
        next_ = 0;
        end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        return end_ > 0;
    }

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    std::string line_;     // the last line that did not lie wholly in the buffer
    std::string building_; // the line being gathered
    std::int64_t consumed_ = 0;
};

bool IsDelimiter(char c)
{
    return c == ' ' || c == ',' || c == '\t';
}

// The next token of the text from position i on (a run of characters other than the delimiters);
// false when none is left.
bool NextToken(std::string_view text, std::size_t& i, std::string_view& token)
{
    while (i < text.size() && IsDelimiter(text[i]))
        ++i;
    if (i == text.size())
        return false;
    const std::size_t start = i;
    while (i < text.size() && !IsDelimiter(text[i]))
        ++i;
    token = text.substr(start, i - start);
    return true;
}

// Fills values from the line's fields as the layout says; false (values untouched from the
// first missing field on) when the line, up to its first NUL, holds fewer fields than entries.
bool ReadFields(std::string_view line, const import_layout_struct& layout, double pickScale, std::vector<float>& values)
{
    line = line.substr(0, line.find('\0'));
    std::size_t at = 0;
    std::size_t v = 0;
    std::string_view token;
    for (const import_layout_struct::Entry entry : layout.entries) {
        if (!NextToken(line, at, token))
            return false;
        switch (entry) {
        case import_layout_struct::Entry::Skip: break;
        case import_layout_struct::Entry::Key: values[v++] = static_cast<float>(Utils::LeadingInteger(token)); break;
        case import_layout_struct::Entry::Pick:
            values[v++] = static_cast<float>(Utils::LeadingNumber(token) * pickScale);
            break;
        }
    }
    return true;
}

} // namespace

// ---- Layout ----------------------------------------------------------------------------------------

import_layout_struct ImportLayoutOf(std::span<const std::int32_t> inputFields, std::int32_t pickField,
                                    ImportLayoutProblem& problem)
{
    problem = ImportLayoutProblem::None;
    import_layout_struct layout;
    for (std::size_t k = 0; k < inputFields.size(); ++k) {
        const std::int32_t field = inputFields[k];
        if (field == SKIP_FIELD_INDEX) {
            layout.entries.push_back(import_layout_struct::Entry::Skip);
            continue;
        }
        if (field == pickField) {
            layout.entries.push_back(import_layout_struct::Entry::Pick);
            layout.pickValuePosition = layout.valuesPerRecord++;
            continue;
        }
        if (k >= static_cast<std::size_t>(IMPORT_KEY_POSITIONS))
            problem = ImportLayoutProblem::KeyBeyondReach;
        layout.entries.push_back(import_layout_struct::Entry::Key);
        layout.keys.push_back({static_cast<int>(k), layout.valuesPerRecord++, field});
    }
    if (layout.valuesPerRecord == 0)
        problem = ImportLayoutProblem::NoFields;
    return layout;
}

// ---- Store -----------------------------------------------------------------------------------------

void ImportedPickStore::Purge()
{
    ReleaseRecords();
    imported_ = false;
}

void ImportedPickStore::ReleaseRecords()
{
    std::vector<float>().swap(values_);
    std::vector<std::int32_t>().swap(index_);
    indexBuilt_ = false;
    count_ = 0;
    nextMatch_ = 0;
}

void ImportedPickStore::Begin(const import_layout_struct& layout, std::size_t expectedRecords)
{
    Purge();
    layout_ = layout;
    const auto width = static_cast<std::size_t>(std::max(layout_.valuesPerRecord, 0));
    if (width > 0)
        values_.reserve(std::min(expectedRecords, ReserveLimitBytes / sizeof(float) / width) * width);
}

bool ImportedPickStore::Append(std::span<const float> values)
{
    if (count_ >= recordLimit_)
        return false;
    const auto width = static_cast<std::size_t>(layout_.valuesPerRecord);
    const std::size_t start = values_.size();
    values_.resize(start + width, NotRead);
    std::copy_n(values.begin(), std::min(width, values.size()), values_.begin() + static_cast<std::ptrdiff_t>(start));
    ++count_;
    indexBuilt_ = false;
    return true;
}

void ImportedPickStore::Finish()
{
    imported_ = true;
    nextMatch_ = 0;
    indexBuilt_ = false;
}

float ImportedPickStore::Value(std::int32_t record, int index) const
{
    if (record < 0 || record >= count_ || index < 0 || index >= layout_.valuesPerRecord)
        return NotRead;
    return values_[static_cast<std::size_t>(record) * static_cast<std::size_t>(layout_.valuesPerRecord) +
                   static_cast<std::size_t>(index)];
}

std::optional<double> ImportedPickStore::PickTime(std::int32_t record) const
{
    const double time = Value(record, layout_.pickValuePosition);
    if (!std::isfinite(time))
        return std::nullopt;
    return time;
}

bool ImportedPickStore::KeysLess(std::int32_t a, const float* b) const
{
    for (const import_layout_struct::key_struct& key : layout_.keys) {
        const float x = Value(a, key.valueIndex);
        const float y = b[key.valueIndex];
        if (x != y)
            return x < y;
    }
    return false;
}

bool ImportedPickStore::KeysEqual(std::int32_t a, const float* b) const
{
    return std::all_of(layout_.keys.begin(), layout_.keys.end(),
                       [&](const auto& key) { return Value(a, key.valueIndex) == b[key.valueIndex]; });
}

void ImportedPickStore::BuildIndex()
{
    index_.clear();
    for (std::int32_t r = 0; r < count_; ++r) {
        const bool complete = std::all_of(layout_.keys.begin(), layout_.keys.end(), [&](const auto& key) {
            return !std::isnan(Value(r, key.valueIndex));
        });
        if (complete)
            index_.push_back(r);
    }
    const auto width = static_cast<std::size_t>(layout_.valuesPerRecord);
    std::stable_sort(index_.begin(), index_.end(), [&](std::int32_t a, std::int32_t b) {
        return KeysLess(a, values_.data() + static_cast<std::size_t>(b) * width);
    });
    indexBuilt_ = true;
}

std::int32_t ImportedPickStore::Match(const std::array<std::int32_t, IMPORT_KEY_POSITIONS>& importKeys)
{
    if (count_ == 0 || !imported_)
        return -1;
    // The trace's key values as a record's floats; a value that no float holds matches nothing.
    std::array<float, MAX_INPUT_FIELDS> probe{};
    for (const import_layout_struct::key_struct& key : layout_.keys) {
        if (key.listPosition >= IMPORT_KEY_POSITIONS || key.valueIndex >= MAX_INPUT_FIELDS)
            return -1;
        const std::int32_t value = importKeys[static_cast<std::size_t>(key.listPosition)];
        const auto asFloat = static_cast<float>(value);
        if (static_cast<double>(asFloat) != static_cast<double>(value))
            return -1;
        probe[static_cast<std::size_t>(key.valueIndex)] = asFloat;
    }
    if (!indexBuilt_)
        BuildIndex();
    const auto first = std::partition_point(index_.begin(), index_.end(),
                                            [&](std::int32_t r) { return KeysLess(r, probe.data()); });
    const auto last = std::partition_point(first, index_.end(),
                                           [&](std::int32_t r) { return KeysEqual(r, probe.data()); });
    if (first == last)
        return -1;
    const auto atOrAfter = std::lower_bound(first, last, nextMatch_);
    const std::int32_t record = atOrAfter != last ? *atOrAfter : *first;
    nextMatch_ = record + 1 < count_ ? record + 1 : 0;
    return record;
}

// ---- Reading ---------------------------------------------------------------------------------------

std::size_t EstimateRecordCapacity(std::FILE* file, std::int64_t fileSize)
{
    std::int64_t sum = 0;
    {
        LineReader reader(file);
        std::string_view line;
        // A read at the end of the file counts the last line again.
        for (int i = 0; i < EstimateLines && reader.Next(line) != LineReader::Result::TooLong; ++i)
            sum += static_cast<std::int64_t>(line.size()) + 1;
    }
    std::rewind(file);
    const std::int64_t estimate = sum > 0 ? fileSize / sum * EstimateLines : 0;
    return std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(std::max<std::int64_t>(estimate, 0)) * 1.1));
}

pick_read_result_struct ReadPickRecords(std::FILE* file, double pickScale, ImportedPickStore& store,
                                        const std::function<bool()>& keepGoing,
                                        const std::function<void(std::int64_t position)>& progress)
{
    const import_layout_struct& layout = store.Layout();
    LineReader reader(file);
    std::string_view line;
    std::vector<float> values(static_cast<std::size_t>(layout.valuesPerRecord), NotRead);
    pick_read_result_struct result;
    std::int64_t number = 1;
    // Memory that runs out while a line is taken leaves the store as it was before that line.
    try {
        for (; keepGoing(); ++number) {
            if (number % ProgressInterval == 0)
                progress(reader.Position());
            const LineReader::Result read = reader.Next(line);
            if (read == LineReader::Result::End)
                break;
            if (read == LineReader::Result::TooLong) {
                result.tooLongLine = number;
                break;
            }
            if (!ReadFields(line, layout, pickScale, values))
                std::fill(values.begin(), values.end(), NotRead);
            if (!store.Append(values)) {
                result.unheldLine = number;
                break;
            }
            ++result.lines;
        }
    } catch (const std::bad_alloc&) {
        result.unheldLine = number;
    }
    return result;
}

std::string PickReadRefusal(const pick_read_result_struct& read)
{
    if (read.tooLongLine > 0)
        return Utils::FormatPrintf("Line %d is longer than %d characters", read.tooLongLine, IMPORT_LINE_LIMIT);
    if (read.unheldLine > 0)
        return Utils::FormatPrintf("Not enough memory to import line %d", read.unheldLine);
    return "";
}
