#include "framework/utils/Pagearena.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define TRAZEL_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRAZEL_LEAK_CHECKER 1
#endif
#endif
#ifdef TRAZEL_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace Utils {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kFirstMapping = kHugePage;
constexpr std::size_t kLargestMapping = std::size_t{64} << 20;

std::size_t RoundUp(std::size_t value, std::size_t step)
{
    return (value + step - 1) / step * step;
}

} // namespace

PageArena::~PageArena()
{
    Release();
}

// Mappings start on a huge-page boundary, so that the system can back them with huge pages; each
// is twice the size of the one before, up to the largest.
void PageArena::Map(std::size_t atLeast)
{
    const std::size_t previous = mappings_.empty() ? kFirstMapping / 2 : mappings_.back().size;
    const std::size_t size = std::max(std::min(2 * previous, kLargestMapping), RoundUp(atLeast, kHugePage));
    const std::size_t span = size + kHugePage;
    void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    char* const base = static_cast<char*>(mapped);
    char* const start = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(base), kHugePage));
    if (start > base)
        ::munmap(base, static_cast<std::size_t>(start - base));
    if (base + span > start + size)
        ::munmap(start + size, static_cast<std::size_t>(base + span - (start + size)));
    ::madvise(start, size, MADV_HUGEPAGE); // a hint; without huge pages the memory works the same
#ifdef TRAZEL_LEAK_CHECKER
    __lsan_register_root_region(start, size); // records here may own heap blocks
#endif
    mappings_.push_back({start, size});
    used_ = 0;
}

void* PageArena::Allocate(std::size_t bytes, std::size_t alignment)
{
    std::size_t offset = mappings_.empty() ? 0 : RoundUp(used_, alignment);
    if (mappings_.empty() || offset + bytes > mappings_.back().size) {
        Map(bytes);
        offset = 0;
    }
    used_ = offset + bytes;
    return mappings_.back().start + offset;
}

void PageArena::Release()
{
    for (const Mapping& mapping : mappings_) {
#ifdef TRAZEL_LEAK_CHECKER
        __lsan_unregister_root_region(mapping.start, mapping.size);
#endif
        ::munmap(mapping.start, mapping.size);
    }
    mappings_.clear();
    used_ = 0;
}

} // namespace Utils
