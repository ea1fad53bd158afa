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

// Environment variable that moves the common application-data folder elsewhere (tests, IT staff).
inline constexpr char kCommonDataEnv[] = "PLANT_COMMON_DATA";

}  // namespace platform::system
