// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ManualFile.h"

#include "common/Error.h"

#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace leafsmith {
namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

} // namespace

std::string PrivateManualPath() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // mkpath creates any missing parents and also succeeds when base already exists.
    if (base.isEmpty() || !QDir().mkpath(base))
        throw Error("Cannot find a folder of your own for the manual (" + base.toStdString() + ")");
    const std::string folder = QDir(base).filePath(QStringLiteral("leafsmith")).toStdString();
    // EEXIST is accepted because the folder may already be there; what it actually is gets checked
    // next.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw Error("Cannot create folder " + Quoted(folder) + ". " + std::strerror(errno));
    struct stat info {};
    // lstat does not follow links, so a symbolic link named leafsmith shows up as a link and is
    // rejected below instead of being used.
    if (::lstat(folder.c_str(), &info) != 0)
        throw Error("Cannot create folder " + Quoted(folder) + ". " + std::strerror(errno));
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw Error("Cannot write the manual into " + Quoted(folder) +
                    ": it is not a folder of your own (a link, a file or another user's)");
    // Any group or other permission bit, as in mode 0755, makes the folder get narrowed to 0700; a
    // folder that is already private is left as it is.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        throw Error("Cannot make the folder " + Quoted(folder) + " private. " + std::strerror(errno));
    return folder + "/hlp.pdf";
}

} // namespace leafsmith
