// Memory for many small records that all live until one moment: carved from large anonymous
// mappings, which use the system's huge pages where it offers them (far fewer page faults when
// millions of records are written), and handed back to the system as a whole when released, so
// that the process shrinks by what the records held.
#pragma once

#include <cstddef>
#include <vector>

namespace Utils {

class PageArena {
public:
    PageArena() = default;
    ~PageArena();
    PageArena(const PageArena&) = delete;
    PageArena& operator=(const PageArena&) = delete;

    // bytes of zero-filled memory aligned to alignment (a power of two up to the page size).
    // Throws std::bad_alloc when the system gives no more memory.
    void* Allocate(std::size_t bytes, std::size_t alignment);
    // Unmaps every mapping; all memory handed out is gone.
    void Release();

private:
    struct Mapping {
        char* start;
        std::size_t size;
    };
    void Map(std::size_t atLeast);

    std::vector<Mapping> mappings_;
    std::size_t used_ = 0; // of the last mapping
};

} // namespace Utils
