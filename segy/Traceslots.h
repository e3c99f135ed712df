// The SEG-Y reader's per-trace storage: one slot per trace plus the scratch slot, each with its
// trace record, its sample arrays and its cached header values. Slots are made in blocks when a
// slot of the block is first used, so a file of millions of traces costs little until its traces
// are read, and a scan through every trace costs a few hundred bytes per trace.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// What the program keeps of one trace; made, all zero, on the slot's first header read.
struct trace_info_struct {
    std::array<double, 6> annotationValues{}; // annotation fields after their operations
    std::array<std::int32_t, 6> annotationTypes{};
    std::array<std::int32_t, 7> importKeys{}; // the first seven import fields, truncated
    std::int32_t computedPick = 0;            // sample index, -1 for none (set by the plot)
    std::int32_t importedPick = -2;           // -2 never matched, -1 no match, else the record
    bool pickWithinLimits = false;
    double pickSnr = 0.0;
    double sourceX = 0.0;
    double sourceY = 0.0;
    double groupX = 0.0;
    double groupY = 0.0;
    double offset = 0.0;       // source to group distance
    std::int32_t lmoShift = 0; // samples (set by the plot)
    std::int32_t samplesRead = 0;
};

class TraceSlotTable {
public:
    struct SampleArrays {
        std::vector<double> raw;
        std::vector<double> processed;
    };

    class Slot {
    public:
        // The trace record; null until the slot's first header read makes it.
        trace_info_struct* Info() { return hasInfo_ ? &info_ : nullptr; }
        const trace_info_struct* Info() const { return hasInfo_ ? &info_ : nullptr; }
        // The trace record, made (all zero, importedPick -2) when missing.
        trace_info_struct& MakeInfo();

        std::unique_ptr<SampleArrays> samples;

    private:
        friend class TraceSlotTable;
        struct SparseValue {
            std::int32_t definition;
            double value;
        };
        trace_info_struct info_;
        // Cached values of definitions without a column, ascending by definition.
        std::unique_ptr<std::vector<SparseValue>> sparseValues_;
        std::uint32_t generation_ = 0;     // the cache generation of the values held
        std::uint8_t recordFieldsRead_ = 0; // bit i: record field i holds a value of that generation
        bool hasInfo_ = false;
    };

    // A definition whose cached value the trace record itself holds.
    struct RecordField {
        int definition;
        double trace_info_struct::*member;
    };

    TraceSlotTable();

    // Frees every slot, then makes count empty slots.
    void Reset(std::size_t count);
    std::size_t Size() const { return size_; }
    bool Contains(int slot) const { return slot >= 0 && static_cast<std::size_t>(slot) < size_; }
    // The slot, or null while its block has not been made.
    Slot* Find(int slot);
    const Slot* Find(int slot) const;
    // The slot, its block made when needed. The slot must lie in the table.
    Slot& Obtain(int slot);
    template <typename Visit>
    void ForEach(Visit visit)
    {
        for (Block& block : blocks_)
            if (block.entries)
                for (std::size_t i = 0; i < block.length; ++i)
                    visit(block.entries[i]);
    }

    // Header-value caches. Discards every cached value. From now on the values of the record
    // fields (at most eight) are cached in the trace record, those of the dense definitions (the
    // fields that every read decodes) in per-slot columns, and any other in a list per slot.
    void DiscardHeaderValues(const std::vector<int>& denseDefinitions, const std::vector<RecordField>& recordFields);
    // Caches the value decoded for a definition (0 to 100) in a slot of the table whose trace
    // record has been made.
    void StoreHeaderValue(int slot, int definition, double value);
    // The value cached for the definition; 0 when the slot holds none.
    double HeaderValue(int slot, int definition) const;

private:
    static constexpr std::size_t kBlockShift = 10;
    static constexpr std::size_t kDefinitions = 101;

    struct Block {
        std::unique_ptr<Slot[]> entries; // not "slots", a word Qt takes for itself
        std::size_t length = 0;
        std::vector<double> denseValues; // length x dense width
        std::uint32_t generation = 0;    // the cache generation of denseValues
    };

    static bool InRange(int definition);
    const Block* BlockOf(int slot) const;
    static std::size_t IndexInBlock(int slot);

    std::vector<Block> blocks_;
    std::size_t size_ = 0;
    std::uint32_t generation_ = 1;
    std::array<int, kDefinitions> denseColumn_{}; // per definition, -1 without a column
    std::size_t denseWidth_ = 0;
    std::array<int, kDefinitions> recordField_{}; // per definition, -1 unless a record field
    std::vector<double trace_info_struct::*> recordMembers_;
};
