#include "files/core/FileContext.h"

#include "files/core/TextFile.h"
#include "link/OnlineStatus.h"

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

void LineSendSummary::CountSent(bool completedByCamera, const OnlineStatusNotifier& status) {
    if (completedByCamera) {
        ++completed;
        return;
    }
    if (refused++ == 0) {
        firstRefusalWasSilence = !status.IsOnline();
    }
}

bool OpenCountingLines(const TextSource& source, LineReader& reader, Platform& platform,
                       int& count) {
    count = 0;
    if (!source.Open(reader)) {
        platform.MessageBox(CannotOpenText(source.path, reader.Error()), kFileOpenErrorCaption,
                            MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    std::string line;
    while (reader.Next(line)) {
        ++count;
    }
    reader.Rewind();
    return true;
}

void ShowWriteFailure(Platform& platform, const AtomicFileWriter& writer, bool opened,
                      const std::string& caption, MsgIcon icon) {
    const std::string text =
        opened ? CannotWriteText(writer.Error()) : CannotOpenText(writer.Path(), writer.Error());
    platform.MessageBox(text, caption, icon, MsgButtons::Ok);
}

}  // namespace tx
