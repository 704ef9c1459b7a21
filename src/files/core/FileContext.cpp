#include "files/core/FileContext.h"

#include "files/core/TextFile.h"

namespace tx {

std::string CannotOpenText(const std::string& path, const std::string& error) {
    std::string text = path + "\nCouldn't open this file";
    const std::string prefix = path + ": ";
    if (error.rfind(prefix, 0) == 0 && error.size() > prefix.size()) {
        text += "\n(" + error.substr(prefix.size()) + ")";
    }
    return text;
}

std::string CannotWriteText(const std::string& error) {
    return error +
           "\nCouldn't write this file. A file of that name that was there before is "
           "left as it was.";
}

void ShowWriteFailure(Platform& platform, const AtomicFileWriter& writer, bool opened,
                      const std::string& caption, MsgIcon icon) {
    const std::string text =
        opened ? CannotWriteText(writer.Error()) : CannotOpenText(writer.Path(), writer.Error());
    platform.MessageBox(text, caption, icon, MsgButtons::Ok);
}

}  // namespace tx
