#include <windows.h>
// windows.h first: mapi.h needs its types.
#include <mapi.h>

#include <filesystem>

#include "base/os.h"
#include "services/capture_log_mail.h"

namespace loxera::services {

namespace {

// Simple MAPI takes texts in the ANSI code page.
std::string ansi_of(const std::string& utf8) {
    const std::wstring wide = os::path_of(utf8).wstring();
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), size, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(size - 1));
    return ansi;
}

// The system's mail library, released on every path.
class MapiLibrary {
public:
    MapiLibrary() : module_(LoadLibraryW(L"mapi32.dll")) {}
    ~MapiLibrary() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    MapiLibrary(const MapiLibrary&) = delete;
    MapiLibrary& operator=(const MapiLibrary&) = delete;

    LPMAPISENDMAIL send_mail() const {
        return module_ == nullptr
                   ? nullptr
                   : reinterpret_cast<LPMAPISENDMAIL>(
                         reinterpret_cast<void*>(GetProcAddress(module_, "MAPISendMail")));
    }

private:
    HMODULE module_;
};

}  // namespace

// The message goes to the user's mail program through Simple MAPI, which opens it for the user to
// send, with the capture log attached.
bool send_with_mail_program(const MailMessage& message) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(os::path_of(message.attachment_path), error)) {
        return false;
    }
    const MapiLibrary library;
    const LPMAPISENDMAIL send_mail = library.send_mail();
    if (send_mail == nullptr) {
        return false;
    }
    std::string subject = ansi_of(message.subject);
    std::string note = ansi_of(message.note_text);
    std::string name = ansi_of(message.recipient.name);
    std::string address = "SMTP:" + ansi_of(message.recipient.address);
    std::string path = ansi_of(message.attachment_path);
    MapiRecipDesc recipient{};
    recipient.ulRecipClass = MAPI_TO;
    recipient.lpszName = name.data();
    recipient.lpszAddress = address.data();
    MapiFileDesc attachment{};
    attachment.nPosition = static_cast<ULONG>(-1);  // the mail program places it
    attachment.lpszPathName = path.data();
    MapiMessage mapi{};
    mapi.lpszSubject = subject.data();
    mapi.lpszNoteText = note.data();
    mapi.nRecipCount = 1;
    mapi.lpRecips = &recipient;
    mapi.nFileCount = 1;
    mapi.lpFiles = &attachment;
    return send_mail(0, 0, &mapi, MAPI_LOGON_UI | MAPI_DIALOG, 0) == SUCCESS_SUCCESS;
}

}  // namespace loxera::services
