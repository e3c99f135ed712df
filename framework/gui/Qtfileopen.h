// Qt's file objects opened through the program's checked open, so that Qt, too, writes only a
// regular file and never waits on a FIFO or writes into a device.
#pragma once

#include <string>

#include <sys/types.h>

class QFile;

namespace Gui {

// Opens file for writing on the path's descriptor, emptying a file that exists; a new file gets
// newFileMode less the umask. The file closes the descriptor. False, with the file-error text in
// error, when the path cannot be opened. file.fileName() stays empty: the caller keeps the path.
bool OpenQFileForWriting(QFile& file, const std::string& path, std::string& error, mode_t newFileMode = 0666);

} // namespace Gui
