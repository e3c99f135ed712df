/*
 * Keeps per-trace slots in blocks of 1024, carved from the arena and constructed only when Obtain
 * first touches a slot of the block, so Find gives null for slots of untouched blocks. The sample
 * arrays of every slot but the last (scratch) one form a doubly linked list threaded through slot
 * indices from oldest_ to newest_, and their byte total in sampleBytes_ lets LimitSamples drop
 * from the old end. Header values are cached per generation: DiscardHeaderValues bumps generation_
 * and sends each definition to a record field, a dense column or the sparse list, HeaderValueRow
 * and StoreHeaderValue fill them, and HeaderValue reads them back.
 */
#include "segy/Traceslots.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The first entry of a sorted list whose definition is not below the given one.
template <typename List>
auto LowerBound(List& list, int definition)
{
    // Binary search on definition alone; the entries must already be ascending by definition,
    // which StoreSparseValue keeps.
    return std::lower_bound(list.begin(), list.end(), definition,
                            [](const auto& entry, int d) { return entry.definition < d; });
}

} // namespace

bool TraceSlotTable::InRange(int definition)
{
    // Definitions 0 to 100 index the per-definition tables; anything else, negatives included, is
    // turned away before indexing.
    return definition >= 0 && static_cast<std::size_t>(definition) < kDefinitions;
}

TraceSlotTable::TraceSlotTable()
{
    // -1 in both tables means no column and no record field, so until DiscardHeaderValues runs
    // every definition goes to the sparse list.
    denseColumn_.fill(-1);
    recordField_.fill(-1);
}

TraceSlotTable::~TraceSlotTable()
{
    DestroySlots();
}

void TraceSlotTable::DestroySlots()
{
    // Entries live in arena memory, so their destructors run here by hand, freeing each slot's
    // samples and sparse list before the arena takes the memory back.
    for (Block& block : blocks_)
        if (block.entries)
            std::destroy_n(block.entries, block.length);
    // Swapping with an empty vector also gives back the vector's capacity, which clear would keep.
    std::vector<Block>().swap(blocks_);
    arena_.Release();
    size_ = 0;
    // round_ and generation_ carry on; new blocks and slots start at generation 0 while
    // generation_ starts at 1 and only grows, so they never read as current.
    oldest_ = newest_ = -1;
    sampleBytes_ = 0;
}

void TraceSlotTable::Reset(std::size_t count)
{
    DestroySlots();
    // Rounds up to whole blocks: count 2500 gives (2500 + 1023) >> 10 = 3 blocks of 1024, 1024 and
    // 452 slots; count 0 gives none.
    blocks_.resize((count + (std::size_t{1} << kBlockShift) - 1) >> kBlockShift);
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        blocks_[b].length = std::min(std::size_t{1} << kBlockShift, count - (b << kBlockShift));
    size_ = count;
}

std::size_t TraceSlotTable::IndexInBlock(int slot)
{
    // The low 10 bits: slot 1500 is entry 476 of block 1 (1500 >> 10).
    return static_cast<std::size_t>(slot) & ((std::size_t{1} << kBlockShift) - 1);
}

const TraceSlotTable::Block* TraceSlotTable::BlockOf(int slot) const
{
    // Null both for slots outside the table and for slots whose block has not been made yet.
    if (!Contains(slot))
        return nullptr;
    const Block& block = blocks_[static_cast<std::size_t>(slot) >> kBlockShift];
    return block.entries ? &block : nullptr;
}

const TraceSlotTable::Slot* TraceSlotTable::Find(int slot) const
{
    const Block* block = BlockOf(slot);
    return block ? &block->entries[IndexInBlock(slot)] : nullptr;
}

TraceSlotTable::Slot* TraceSlotTable::Find(int slot)
{
    return const_cast<Slot*>(std::as_const(*this).Find(slot));
}

TraceSlotTable::Slot& TraceSlotTable::Obtain(int slot)
{
    // No range check: the slot must lie below Size(), or this indexes past blocks_.
    Block& block = blocks_[static_cast<std::size_t>(slot) >> kBlockShift];
    if (!block.entries) {
        // The whole block is made at once, one arena allocation with every entry
        // default-constructed, so Find reaches the other slots of the block from then on.
        auto* entries = static_cast<Slot*>(arena_.Allocate(block.length * sizeof(Slot), alignof(Slot)));
        std::uninitialized_default_construct_n(entries, block.length);
        block.entries = entries;
    }
    return block.entries[IndexInBlock(slot)];
}

// ---- Samples ------------------------------------------------------------------------------------

std::size_t TraceSlotTable::SampleBytesOf(const SampleArrays& samples)
{
    // Counts the elements in use, not the vectors' capacity.
    return (samples.raw.size() + samples.processed.size()) * sizeof(double);
}

// The older neighbour's newer link, or oldest_ when there is none, skips to the newer neighbour,
// and the same the other way; both neighbours must still hold samples.
void TraceSlotTable::Unlink(SampleArrays& samples)
{
    (samples.older >= 0 ? Find(samples.older)->samples_->newer : oldest_) = samples.newer;
    (samples.newer >= 0 ? Find(samples.newer)->samples_->older : newest_) = samples.older;
    // Cleared so that a later LinkAsNewest starts from a detached entry.
    samples.older = samples.newer = -1;
}

void TraceSlotTable::LinkAsNewest(int slot, SampleArrays& samples)
{
    // Appends at the newest end; an empty list (newest_ -1) makes this slot oldest_ as well.
    samples.older = newest_;
    samples.newer = -1;
    (newest_ >= 0 ? Find(newest_)->samples_->newer : oldest_) = slot;
    newest_ = slot;
    // The round stamp is what LimitSamples checks to spare samples used in the current round.
    samples.round = round_;
}

TraceSlotTable::SampleArrays& TraceSlotTable::HoldSamples(int slot, std::size_t count)
{
    Slot& target = Obtain(slot);
    // The last slot is the scratch slot: its samples are never linked or counted in sampleBytes_.
    const bool listed = static_cast<std::size_t>(slot) + 1 < size_; // not the scratch slot
    if (!target.samples_) {
        target.samples_ = std::make_unique<SampleArrays>();
        if (listed)
            LinkAsNewest(slot, *target.samples_);
    } else {
        // Existing samples move to the newest end rather than being linked a second time.
        UseSamples(slot);
    }
    SampleArrays& samples = *target.samples_;
    // The old size is taken off before resizing and the new one added after, so sampleBytes_ stays
    // the sum over listed slots: growing from 1000 to 1500 samples adds 2 x 500 x 8 = 8000 bytes.
    if (listed)
        sampleBytes_ -= SampleBytesOf(samples);
    samples.raw.resize(count, 0.0);
    samples.processed.resize(count, 0.0);
    if (listed)
        sampleBytes_ += SampleBytesOf(samples);
    return samples;
}

void TraceSlotTable::UseSamples(int slot)
{
    Slot* target = Find(slot);
    if (!target || !target->samples_ || static_cast<std::size_t>(slot) + 1 == size_)
        return;
    Unlink(*target->samples_);
    LinkAsNewest(slot, *target->samples_);
}

void TraceSlotTable::DropSamples(int slot)
{
    // The slot must hold listed samples; neither Find's result nor samples_ is checked here.
    Slot& target = *Find(slot);
    Unlink(*target.samples_);
    sampleBytes_ -= SampleBytesOf(*target.samples_);
    target.samples_.reset();
    // Zeroing samplesRead keeps the record from counting samples that the slot no longer holds.
    if (target.hasInfo_)
        target.info_.samplesRead = 0;
}

// Drops from oldest_ until the total fits, the list empties or an entry of the current round comes
// up; with budget 0 every listed sample not used in this round goes.
void TraceSlotTable::LimitSamples(std::size_t budget)
{
    // The list runs from the least recently used, so the first slot used in this round ends it.
    while (sampleBytes_ > budget && oldest_ >= 0 && Find(oldest_)->samples_->round != round_)
        DropSamples(oldest_);
}

void TraceSlotTable::ReleaseSamples()
{
    // Reaches the scratch slot too, which the list never held, but only slots of blocks already
    // made.
    ForEach([](Slot& slot) {
        slot.samples_.reset();
        if (slot.hasInfo_)
            slot.info_.samplesRead = 0;
    });
    // With every samples_ gone, the list and the byte count start over empty.
    oldest_ = newest_ = -1;
    sampleBytes_ = 0;
}

// ---- Header values ------------------------------------------------------------------------------

void TraceSlotTable::DiscardHeaderValues(const std::vector<int>& denseDefinitions,
                                         const std::vector<RecordField>& recordFields)
{
    ++generation_; // values of earlier generations count as absent and are replaced when met
    // Record fields are assigned first, at most eight because recordFieldsRead_ has eight bits;
    // further ones and out-of-range definitions are skipped and so fall to a column or the sparse
    // list.
    recordField_.fill(-1);
    recordMembers_.clear();
    for (const RecordField& field : recordFields) {
        if (recordMembers_.size() < 8 && InRange(field.definition)) {
            recordField_[static_cast<std::size_t>(field.definition)] = static_cast<int>(recordMembers_.size());
            recordMembers_.push_back(field.member);
        }
    }
    // Columns are numbered in list order, skipping out-of-range definitions, record fields and
    // repeats: dense {5, 7, 5} with record field 7 gives 5 column 0 and denseWidth_ 1.
    denseColumn_.fill(-1);
    denseWidth_ = 0;
    for (const int definition : denseDefinitions) {
        if (InRange(definition) && recordField_[static_cast<std::size_t>(definition)] < 0 &&
            denseColumn_[static_cast<std::size_t>(definition)] < 0)
            denseColumn_[static_cast<std::size_t>(definition)] = static_cast<int>(denseWidth_++);
    }
}

// The block's columns of this generation; arena memory comes zero-filled, reused memory is cleared.
double* TraceSlotTable::DenseValues(Block& block)
{
    // Rebuilt at most once per generation per block; a block of 1024 slots at width 3 needs 3072
    // doubles.
    if (block.generation != generation_) {
        const std::size_t needed = block.length * denseWidth_;
        if (block.denseCapacity < needed) {
            // When more is needed, a new arena piece replaces the old one, which stays in the
            // arena until Reset or destruction.
            block.denseValues = static_cast<double*>(arena_.Allocate(needed * sizeof(double), alignof(double)));
            block.denseCapacity = needed;
        } else {
            std::fill_n(block.denseValues, needed, 0.0);
        }
        block.generation = generation_;
    }
    return block.denseValues;
}

TraceSlotTable::ValueRow TraceSlotTable::HeaderValueRow(int slot)
{
    Slot& target = Obtain(slot);
    target.MakeInfo();
    // A slot last read in an earlier generation drops its sparse values and record-field bits, so
    // their old values read as absent.
    if (target.generation_ != generation_) {
        target.sparseValues_.reset();
        target.recordFieldsRead_ = 0;
        target.generation_ = generation_;
    }
    // Without dense definitions no block columns are made and the row's dense pointer stays null.
    if (denseWidth_ == 0)
        return {&target, nullptr};
    Block& block = blocks_[static_cast<std::size_t>(slot) >> kBlockShift];
    // The row starts at the slot's index times the width: slot 1500 at width 3 starts at 476 x 3 =
    // 1428.
    return {&target, DenseValues(block) + IndexInBlock(slot) * denseWidth_};
}

void TraceSlotTable::StoreSparseValue(Slot& slot, int definition, double value)
{
    if (!slot.sparseValues_)
        slot.sparseValues_ = std::make_unique<std::vector<Slot::SparseValue>>();
    std::vector<Slot::SparseValue>& values = *slot.sparseValues_;
    // Keeps the list ascending with one entry per definition: an existing entry is overwritten, a
    // new one inserted in order.
    const auto at = LowerBound(values, definition);
    if (at != values.end() && at->definition == definition)
        at->value = value;
    else
        values.insert(at, {definition, value});
}

double TraceSlotTable::HeaderValue(int slot, int definition) const
{
    const Slot* source = Find(slot);
    // A missing slot, a slot not read in this generation and a definition outside 0 to 100 all
    // give 0.
    if (!source || source->generation_ != generation_ || !InRange(definition))
        return 0.0;
    const auto d = static_cast<std::size_t>(definition);
    // The record member counts only when its bit is set in this generation; without it the member
    // may still hold an older value.
    if (const int field = recordField_[d]; field >= 0)
        return (source->recordFieldsRead_ >> field) & 1u ? source->info_.*recordMembers_[static_cast<std::size_t>(field)]
                                                          : 0.0;
    if (const int column = denseColumn_[d]; column >= 0) {
        const Block& block = blocks_[static_cast<std::size_t>(slot) >> kBlockShift];
        return block.generation == generation_
                   ? block.denseValues[IndexInBlock(slot) * denseWidth_ + static_cast<std::size_t>(column)]
                   : 0.0;
    }
    if (!source->sparseValues_)
        return 0.0;
    // Binary search in the ascending list; a definition never stored gives 0.
    const auto found = LowerBound(*source->sparseValues_, definition);
    return found != source->sparseValues_->end() && found->definition == definition ? found->value : 0.0;
}
