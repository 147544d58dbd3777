#pragma once
#include <QObject>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"
#include "ui/Unit1.h"
#include "ui/WindowTools.h"
#include "workspace/ChannelPlanes.h"

// What the window tests share: the application, started once, whose errors
// leaving a handler are collected in shownErrors instead of shown in boxes;
// and a new main window for each test on planes zeroed as at start-up.
class WindowFixture : public QObject {
protected:
    std::unique_ptr<TForm1> form;
    QStringList shownErrors;

    // From initTestCase.
    void StartApplication()
    {
        Application->Initialize();
        Application->OnException = [this](TObject*, const Exception& e) {
            shownErrors << QString::fromStdString(e.Message());
        };
    }

    // From init: the form, with the tools the program attaches when asked,
    // shown. False when it never came up on the screen.
    [[nodiscard]] bool ShowNewForm(bool withTools)
    {
        using namespace ChannelPlanes;
        for (auto* p : {&R, &G, &B, &I}) std::fill_n(&(*p)[0][0], PlaneSamples, std::uint8_t{0});
        std::fill_n(&H[0][0], PlaneSamples, 0.0);
        std::fill_n(&S[0][0], PlaneSamples, 0.0);
        shownErrors.clear();
        form = std::make_unique<TForm1>();
        if (withTools) AttachWindowTools(*form);
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
};
