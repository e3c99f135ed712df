#include "framework/utils/Endianutils.h"

std::int16_t ReadInt16Swapped(Utils::BinaryFile& file)
{
    return Int16FromBigEndian(file.ReadArray<2>().data());
}

std::int32_t ReadInt32Swapped(Utils::BinaryFile& file)
{
    return Int32FromBigEndian(file.ReadArray<4>().data());
}
