#pragma once
// A data file the shop has made read-only (mode 444, say) is never replaced. A durable
// replacement renames a new file over the old one, which needs only the directory's
// permission, so the file's own permission is asked first. The superuser may write any
// file; a file that grants writing to nobody counts as write-protected for it too, as a
// read-only file did on the old systems.

#include <string>

// False when there is no such file: nothing is protected then.
bool IsWriteProtected(const std::string& path);
