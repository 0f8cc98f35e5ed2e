#pragma once

#include <QProgressBar>

#include "base/user_interface.h"

namespace loxera {

// The main window's boxes, with an engine's progress shown on a progress bar.
class ProgressOnBar : public UserInterface {
public:
    ProgressOnBar(UserInterface& boxes, QProgressBar& bar) : boxes_(boxes), bar_(bar) {}
    void inform(const std::string& text) override { boxes_.inform(text); }
    bool ask(const std::string& text, Question kind) override { return boxes_.ask(text, kind); }
    void open(const std::string& path) override { boxes_.open(path); }
    void progress(long long done, long long total) override {
        bar_.setMaximum(static_cast<int>(total));
        bar_.setValue(static_cast<int>(done));
    }
    // Shown on the bar in front of the percentage.
    void stage(const std::string& text) override {
        bar_.setFormat(QString::fromStdString(text) + QStringLiteral(" %p %"));
    }

private:
    UserInterface& boxes_;
    QProgressBar& bar_;
};

// Shows the progress bar at 0 for a run and hides it when the run ends, however it ends.
class ProgressShown {
public:
    explicit ProgressShown(QProgressBar& bar) : bar_(bar) {
        bar_.setValue(0);
        bar_.show();
    }
    ~ProgressShown() {
        bar_.hide();
        bar_.resetFormat();
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    QProgressBar& bar_;
};

}  // namespace loxera
