// Picks made elsewhere, read from delimited text: one record per line, its fields in the order of
// the Import page's Input list (key fields that name trace-header definitions, the pick time, and
// skipped fields), held as the imported pick store, and the matching of a trace to the record
// whose key values equal the trace's own.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The field index of a skipped import column.
inline constexpr std::int32_t SKIP_FIELD_INDEX = -2;
inline constexpr const char* SKIP_FIELD_NAME = "*** skip field ***";
// A trace keeps the values of the first seven Input list positions (trace_info_struct::importKeys).
inline constexpr int IMPORT_KEY_POSITIONS = 7;
// The Input list holds at most as many entries as the parameters' InputField.
inline constexpr int MAX_INPUT_FIELDS = 100;
// A line of more characters than this (its line end not counted) refuses the import file.
inline constexpr std::size_t IMPORT_LINE_LIMIT = std::size_t{1} << 20;

// How the fields of a line fill a record, fixed when an import starts so that the records keep
// their meaning whatever later happens to the Input list.
struct import_layout_struct {
    enum class Entry { Skip, Key, Pick };
    struct key_struct {
        int listPosition;        // its Input list position (the trace's importKeys index)
        int valueIndex;          // its value within a record
        std::int32_t definition; // 0-based definition index
    };
    std::vector<Entry> entries; // per Input list entry, in list order
    std::vector<key_struct> keys;
    int valuesPerRecord = 0;    // the entries that are not skipped
    int pickValuePosition = -1; // the pick time's value within a record; -1 without one
};

enum class ImportLayoutProblem { None, NoFields, KeyBeyondReach };

// The layout of an Input list given as field indexes: SKIP_FIELD_INDEX for a skipped column,
// pickField (the pseudo field "Pick time (ms)") for the pick time, any other index a key. A key
// at list position 7 or later has no trace value to be compared with and is refused.
import_layout_struct ImportLayoutOf(std::span<const std::int32_t> inputFields, std::int32_t pickField,
                                    ImportLayoutProblem& problem);

// The imported pick store: records of 32-bit floats, values-per-record of them each. Key values
// are whole numbers (exact up to 16,777,216 in magnitude), the pick value a time in milliseconds.
// Values of a line with too few fields are NaN, so such a record never matches. The store holds at
// most recordLimit records (record positions are 32-bit), fewer when memory runs out first.
class ImportedPickStore {
public:
    explicit ImportedPickStore(std::int32_t recordLimit = std::numeric_limits<std::int32_t>::max())
        : recordLimit_(recordLimit)
    {
    }

    // Empties the store: no records, nothing imported.
    void Purge();
    // Frees the records (the count becomes 0); the store still counts as imported.
    void ReleaseRecords();
    // Starts an import with the layout: no records yet, room for the expected records up to 64 MiB
    // of them. The store grows beyond that as records come, so an expectation far beyond what the
    // file holds (a sparse file's length) asks for no more memory than its records need.
    void Begin(const import_layout_struct& layout, std::size_t expectedRecords);
    // Appends a record of valuesPerRecord values; false, the store as it was, when it holds
    // recordLimit records already. Throws std::bad_alloc, the store as it was, when memory runs out.
    bool Append(std::span<const float> values);
    // The import is over (also when stopped): matching starts from the first record.
    void Finish();

    std::int32_t Count() const { return count_; }
    bool Imported() const { return imported_; }
    const import_layout_struct& Layout() const { return layout_; }
    std::int32_t NextMatch() const { return nextMatch_; }
    // Value i of record r (NaN when either is out of range).
    float Value(std::int32_t record, int index) const;
    // The imported pick time (ms) of a record; none when the record or its pick is missing.
    std::optional<double> PickTime(std::int32_t record) const;

    // The record whose key values equal the trace's values at the keys' list positions, searched
    // from the next-match position round to the one before it; the next-match position then
    // follows the record found. -1 when no record matches (or nothing is imported).
    std::int32_t Match(const std::array<std::int32_t, IMPORT_KEY_POSITIONS>& importKeys);

private:
    // Record a's key values against the values b of a record's layout.
    bool KeysLess(std::int32_t a, const float* b) const;
    bool KeysEqual(std::int32_t a, const float* b) const;
    void BuildIndex();

    std::int32_t recordLimit_;
    import_layout_struct layout_;
    std::vector<float> values_;
    std::int32_t count_ = 0;
    bool imported_ = false;
    std::int32_t nextMatch_ = 0;
    // The records with every key value set, ordered by their key values and then by position, so
    // that a trace's records are found without a pass over the store.
    std::vector<std::int32_t> index_;
    bool indexBuilt_ = false;
};

// The records an import expects: from the first ten lines' lengths, the number of such lines the
// file would hold, plus 10 %; at least one record. The file is read from its start and put back
// there.
std::size_t EstimateRecordCapacity(std::FILE* file, std::int64_t fileSize);

// What reading an import file came to.
struct pick_read_result_struct {
    std::int64_t lines = 0;       // the lines read into the store
    std::int64_t tooLongLine = 0; // the number (from 1) of a line too long to read, which ended the
                                  // reading; 0 when there was none
    std::int64_t unheldLine = 0;  // the number of a line the store had no room for, which ended
                                  // the reading; 0 when there was none
};

// Why the file is refused when the reading ended at a line it could not take: "" when it did not.
std::string PickReadRefusal(const pick_read_result_struct& read);

// Reads the import file from its current position into the store (begun with its layout): each
// line, the last one also without a line end, is split into as many fields as the Input list has
// entries (runs of characters other than blank, comma and tab). A key field is read as a whole
// number, the pick field as a decimal number times pickScale. keepGoing runs before every line
// and stops the reading when it returns false; progress gets the position in the file on every
// 100th line. A line of more than IMPORT_LINE_LIMIT characters, or one the store has no room for,
// ends the reading; the store then holds the lines before it, and the caller refuses the file.
pick_read_result_struct ReadPickRecords(std::FILE* file, double pickScale, ImportedPickStore& store,
                                        const std::function<bool()>& keepGoing,
                                        const std::function<void(std::int64_t position)>& progress);
