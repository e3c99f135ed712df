// Feeds arbitrary bytes, as the update site could send them, to the update descriptor's parser,
// the version comparison and the release notes' line splitting.
#include "framework/app/Updatedescriptor.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    App::update_descriptor_struct descriptor;
    std::string error;
    if (App::ParseUpdateDescriptor(bytes, descriptor, error)) {
        App::IsNewerVersion(descriptor.version, "2.04");
        App::IsNewerVersion("2.04", descriptor.version);
        App::SameDigest(descriptor.sha256, bytes.substr(0, 64));
    }
    App::IsNewerVersion(std::string(bytes.substr(0, size / 2)), std::string(bytes.substr(size / 2)));
    App::TextLines(bytes);
    return 0;
}
