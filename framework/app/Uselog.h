// The usage log: every start of the program and every change of the main window's page appends
// one fixed-size record to "uselog.dat" in the program's folder. Nothing reads it back.
//
// A record is 88 bytes, little-endian: the local date and time as a DateTime (8-byte double), the
// application name (16 bytes: at most 15 characters, then zeros) and the tag (16 int32 slots: the
// tag's last character in slot 0, the one before it in slot 1 and so on, each stored as its code
// read as a signed 8-bit value plus USELOG_TAG_ADDEND; at most the last 16 characters; unused
// slots 0).
#pragma once

#include "framework/app/Datetime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t USELOG_RECORD_SIZE = 88;
inline constexpr std::size_t USELOG_NAME_SIZE = 16;
inline constexpr std::size_t USELOG_TAG_SLOTS = 16;
// Large enough that no stored slot is ever 0.
inline constexpr std::int32_t USELOG_TAG_ADDEND = 7919;
inline constexpr const char* USELOG_FILE_NAME = "uselog.dat";

using uselog_record = std::array<unsigned char, USELOG_RECORD_SIZE>;

// The record for the texts (8-bit) written at the given time.
uselog_record BuildUseLogRecord(const char* appName, const char* tag, App::DateTime when);

// Appends one record stamped with the clock's time to the file at path, creating the file when it
// is missing. False when the file cannot be opened (as anything but a regular file is not).
bool AppendUseLogRecord(const std::string& path, const char* appName, const char* tag);

// AppendUseLogRecord to "uselog.dat" in the program's folder.
bool WriteUseLog(const char* appName, const char* tag);
