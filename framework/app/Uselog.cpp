/*
 * Builds fixed-size usage records and appends them to a file. BuildUseLogRecord fills the bytes
 * from a time, a name and a tag. AppendUseLogRecord opens the file at its end and writes one
 * record stamped with App::Now().
 */
#include "framework/app/Uselog.h"

#include "framework/app/Clock.h"
#include "framework/utils/Applicationutils.h"
#include "framework/utils/Fileopen.h"

#include <cstring>

#include <unistd.h>

namespace {

void PutLittleEndian(unsigned char* out, std::uint64_t value, std::size_t bytes)
{
    // Writes the lowest byte first, whatever the host's byte order.
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

uselog_record BuildUseLogRecord(const char* appName, const char* tag, App::DateTime when)
{
    // The record starts zero-filled, so unused name bytes and tag slots stay 0.
    uselog_record record{};
    std::uint64_t whenBits = 0;
    // Copies out the double's bit pattern as an unsigned integer.
    std::memcpy(&whenBits, &when, sizeof whenBits);
    PutLittleEndian(record.data(), whenBits, 8);

    // At most 15 bytes are copied, so byte 23 stays 0 and ends the name.
    const std::size_t nameLength = appName ? strnlen(appName, USELOG_NAME_SIZE - 1) : 0;
    std::memcpy(record.data() + 8, appName, nameLength);

    const std::size_t tagLength = tag ? std::strlen(tag) : 0;
    for (std::size_t slot = 0; slot < USELOG_TAG_SLOTS && slot < tagLength; ++slot) {
        // Slots count from the tag's end. For "ab", slot 0 holds 'b' (98 + 7919 = 8017) and slot 1
        // holds 'a'. A byte of 0x80 or above reads as negative.
        const auto code = static_cast<std::int8_t>(tag[tagLength - 1 - slot]);
        const auto value = static_cast<std::int32_t>(code) + USELOG_TAG_ADDEND;
        // Slot offsets run from 24 to 84, so the 16 slots end at byte 88.
        PutLittleEndian(record.data() + 24 + 4 * slot, static_cast<std::uint32_t>(value), 4);
    }
    return record;
}

bool AppendUseLogRecord(const std::string& path, const char* appName, const char* tag)
{
    std::string error;
    const Utils::FileHandle file = Utils::OpenForWriting(path, Utils::WriteStart::End, error, 0644);
    if (!file)
        return false;
    const uselog_record record = BuildUseLogRecord(appName, tag, App::Now());
    [[maybe_unused]] const ssize_t written = ::write(file.Get(), record.data(), record.size());
    return true;
}

bool WriteUseLog(const char* appName, const char* tag)
{
    return AppendUseLogRecord(ApplicationFolder() + "/" + USELOG_FILE_NAME, appName, tag);
}
