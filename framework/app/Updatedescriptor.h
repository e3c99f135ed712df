// Where the update check asks and what the update site answers: the addresses (which tests point
// at a server of their own), the update descriptor and the versions it names.
//
// The descriptor is INI text with one section:
//
//     [UPDATE]
//     Version=2.06
//     WhatsNew=whatsnew.txt                 ; release notes, newest version first (optional)
//     File=quorvy-2.06-setup.tar.gz         ; the update itself
//     SHA256=<64 hexadecimal digits>        ; the digest of File
//
// WhatsNew and File are addresses relative to the descriptor's own (or whole http/https addresses).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace App {

// The addresses and the time allowed for each request of the update check.
struct update_site_struct {
    std::string updateSite;          // the maker's web site, without a trailing '/'
    std::string reachabilityAddress; // answers a HEAD request with 200 or 302 when the internet can be reached
    int timeoutMs = 8000;            // a request that has not ended by then counts as failed
};

// The addresses in use: the program's own unless SetUpdateSite put others in place.
const update_site_struct& UpdateSite();
// Puts addresses in place; nullptr brings back the program's own.
void SetUpdateSite(const update_site_struct* site);

// site + "/media/software/" + the product code in lower case + "/" + the code + ".inf".
std::string UpdateDescriptorAddress(const std::string& site, const std::string& productCode);

struct update_descriptor_struct {
    std::string version;
    std::string whatsNew; // "" when the descriptor names no release notes
    std::string file;
    std::string sha256;   // 64 lower-case hexadecimal digits
};

// Reads descriptor text; false with a reason in error when the section, the version, the file or
// a well-formed SHA-256 digest is missing.
bool ParseUpdateDescriptor(std::string_view bytes, update_descriptor_struct& descriptor, std::string& error);

// Whether candidate is a later version than running, both compared as (major, minor) numbers:
// "2.4" and "2.04" are the same version, older than "2.10".
bool IsNewerVersion(const std::string& candidate, const std::string& running);

// Whether two hexadecimal digests are the same, whatever the case of their letters.
bool SameDigest(std::string_view a, std::string_view b);

// Release notes as lines: "\r\n" and "\n" both end a line; a last line without an end counts.
std::vector<std::string> TextLines(std::string_view text);

} // namespace App
