#pragma once
// Writing the camera's user id, the same from the About dialog and the user id dialog.

#include <string>

namespace tx {

class ToolServices;

// Refuses an id of more than 16 characters before anything is sent; otherwise writes it and
// says whether the camera took it.
void SaveUserId(ToolServices& services, const std::string& userId);

}  // namespace tx
