#pragma once

#include <string>

namespace loxera {

// How an engine talks to the person using it. The windows show modal boxes, the command line
// prints and answers by its options, the tests record. Engines never show anything themselves.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Information box: the text and an OK button.
    virtual void inform(const std::string& text) = 0;

    // Confirmation and Warning: a Yes / No box, true for Yes. Proceed: an OK / Cancel box before
    // long work begins, true for OK (Esc cancels).
    enum class Question { Confirmation, Warning, Proceed };
    virtual bool ask(const std::string& text, Question kind) = 0;

    // Opens a file or folder with the application the system associates with it.
    virtual void open(const std::string& path) = 0;

    // Progress of a long job: `done` of `total` steps. The default ignores it.
    virtual void progress(long long done, long long total) {
        (void)done;
        (void)total;
    }

    // The stage a long job has reached, as a text for the user (reading, compressing, writing);
    // the progress that follows counts the steps of that stage. The default ignores it.
    virtual void stage(const std::string& text) { (void)text; }

    // Lets pending window messages be handled once (a no-op without windows).
    virtual void process_events() {}

    // A line for the log: a failure the job went on without (it found another way), so that
    // nothing fails unseen, yet not a message for the user. The default hands it to the system
    // log (syslog, the journal on most desktops; Windows: the event log).
    virtual void log(const std::string& line);
};

}  // namespace loxera
