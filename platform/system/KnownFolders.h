#pragma once
// The desktop's special folders on Linux, looked up without creating them.
#include <QString>

namespace platform::system {

enum class SpecialFolder {
    CommonAppData,  // application data shared by all users
    UserAppData,    // the current user's application data
    Documents,
    Desktop,
};

// The folder's path, or an empty text when the system has none.
QString specialFolderPath(SpecialFolder folder);

// The user's temporary folder, without a final '/': $TMPDIR when set, otherwise a folder of the
// user's own ("tmp" in the user's cache folder, made private when missing), never the /tmp that
// all users share. Unlike QDir::tempPath, which turns a folder that does not exist into an empty
// text (that is, the root folder), $TMPDIR is named even when it is missing, so that writing
// there fails. A $TMPDIR whose name is not valid text is refused (platform::Exception).
QString temporaryFolder();

// Environment variable that moves the common application-data folder elsewhere (tests, IT staff).
inline constexpr char kCommonDataEnv[] = "PLANT_COMMON_DATA";

}  // namespace platform::system
