// The SEG-Y reader's per-trace storage: one slot per trace plus the scratch slot, each with its
// trace record, its sample arrays and its cached header values. Slots are made in blocks when a
// slot of the block is first used, so a file of millions of traces costs little until its traces
// are read, and a scan through every trace costs a few hundred bytes per trace. The blocks lie in
// large mappings that are handed back to the system when the table is reset.
//
// The samples that the trace slots hold are counted: the table can let go of those used least
// recently (not the scratch slot's, and none used in the current round of use), which are then
// read again when needed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/utils/Pagearena.h"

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

    private:
        friend class TraceSlotTable;
        int older = -1; // the slots holding samples, from the least recently used
        int newer = -1;
        std::uint64_t round = 0; // the round of use in which they were last used
    };

    class Slot {
    public:
        // The trace record; null until the slot's first header read makes it.
        trace_info_struct* Info() { return hasInfo_ ? &info_ : nullptr; }
        const trace_info_struct* Info() const { return hasInfo_ ? &info_ : nullptr; }
        // The trace record, made (all zero, importedPick -2) when missing.
        trace_info_struct& MakeInfo()
        {
            hasInfo_ = true; // info_ keeps its first value until the record is made
            return info_;
        }

        // The raw and processed samples; null until HoldSamples makes them.
        SampleArrays* Samples() { return samples_.get(); }
        const SampleArrays* Samples() const { return samples_.get(); }

    private:
        friend class TraceSlotTable;
        struct SparseValue {
            std::int32_t definition;
            double value;
        };
        trace_info_struct info_;
        std::unique_ptr<SampleArrays> samples_;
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
    ~TraceSlotTable();
    TraceSlotTable(const TraceSlotTable&) = delete;
    TraceSlotTable& operator=(const TraceSlotTable&) = delete;

    // Frees every slot, then makes count empty slots; the last is the scratch slot.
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

    // ---- Samples --------------------------------------------------------------------------------

    // The slot's sample arrays, made or resized to count samples each (new samples 0) and marked
    // as used now.
    SampleArrays& HoldSamples(int slot, std::size_t count);
    // Marks the slot's samples, when it holds any, as used now.
    void UseSamples(int slot);
    // Samples used from now on belong to a new round; those of the rounds before may go.
    void StartSampleRound() { ++round_; }
    // While the trace slots' samples take more than budget bytes, lets go of the least recently
    // used ones that were not used in the current round: their samplesRead count becomes 0.
    void LimitSamples(std::size_t budget);
    // Every slot, the scratch slot's included, lets go of its samples; samplesRead becomes 0.
    void ReleaseSamples();
    // Bytes that the trace slots' samples take.
    std::size_t SampleBytes() const { return sampleBytes_; }

    // ---- Header values ----------------------------------------------------------------------------

    // Header-value caches. Discards every cached value. From now on the values of the record
    // fields (at most eight) are cached in the trace record, those of the dense definitions (the
    // fields that every read decodes) in per-slot columns, and any other in a list per slot.
    void DiscardHeaderValues(const std::vector<int>& denseDefinitions, const std::vector<RecordField>& recordFields);
    // Where one header read of a slot stores its values: the slot, whose trace record is made and
    // whose values of earlier generations are dropped, and its row of dense values.
    struct ValueRow {
        Slot* slot = nullptr;
        double* dense = nullptr; // null without dense definitions
    };
    ValueRow HeaderValueRow(int slot);
    // Caches the value decoded for a definition (0 to 100) in the row's slot.
    void StoreHeaderValue(const ValueRow& row, int definition, double value)
    {
        const auto d = static_cast<std::size_t>(definition);
        if (const int field = recordField_[d]; field >= 0) {
            row.slot->info_.*recordMembers_[static_cast<std::size_t>(field)] = value;
            row.slot->recordFieldsRead_ = static_cast<std::uint8_t>(row.slot->recordFieldsRead_ | (1u << field));
        } else if (const int column = denseColumn_[d]; column >= 0) {
            row.dense[column] = value;
        } else {
            StoreSparseValue(*row.slot, definition, value);
        }
    }
    // The value cached for the definition; 0 when the slot holds none.
    double HeaderValue(int slot, int definition) const;

private:
    static constexpr std::size_t kBlockShift = 10;
    static constexpr std::size_t kDefinitions = 101;

    struct Block {
        Slot* entries = nullptr; // not "slots", a word Qt takes for itself; null until first used
        std::size_t length = 0;
        double* denseValues = nullptr; // length x dense width, in the arena
        std::size_t denseCapacity = 0;
        std::uint32_t generation = 0; // the cache generation of denseValues
    };

    static bool InRange(int definition);
    const Block* BlockOf(int slot) const;
    static std::size_t IndexInBlock(int slot);
    static std::size_t SampleBytesOf(const SampleArrays& samples);
    void DestroySlots();
    double* DenseValues(Block& block);
    void Unlink(SampleArrays& samples);
    void LinkAsNewest(int slot, SampleArrays& samples);
    void DropSamples(int slot);
    static void StoreSparseValue(Slot& slot, int definition, double value);

    Utils::PageArena arena_;
    std::vector<Block> blocks_;
    std::size_t size_ = 0;
    // Trace slots holding samples, from the least recently used; the scratch slot is not listed.
    int oldest_ = -1;
    int newest_ = -1;
    std::size_t sampleBytes_ = 0;
    std::uint64_t round_ = 1;
    std::uint32_t generation_ = 1;
    std::array<int, kDefinitions> denseColumn_{}; // per definition, -1 without a column
    std::size_t denseWidth_ = 0;
    std::array<int, kDefinitions> recordField_{}; // per definition, -1 unless a record field
    std::vector<double trace_info_struct::*> recordMembers_;
};
