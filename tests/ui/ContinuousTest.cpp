// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FieldId.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The ticks are fired by hand, one timer at a time, so each test spells out the order of
// edit-timer and renderer ticks it is about.
class ContinuousMode : public testing::Test {
protected:
    void SetUp() override {
        t.Settle();
        t.engine().ChunkSize = 1000; // a picture of 70000 points takes 70 renderer ticks
    }

    Form1& form() { return t.form(); }
    EngineState& engine() { return t.engine(); }
    App& app() { return t.app(); }

    void EditTick() { form().Timer2.Fire(); }
    void RenderTick() { form().Timer3.Fire(); }
    bool Rendering() { return form().Timer3.Enabled(); }
    // Renderer ticks until the picture is complete; the number of ticks it took.
    int RenderToEnd() {
        int ticks = 0;
        while (Rendering() && ticks < 100000) {
            RenderTick();
            ++ticks;
        }
        EXPECT_FALSE(Rendering());
        return ticks;
    }
    // Starts a run from idle and commits its variation, ready to draw.
    void StartRun() {
        form().Button_povtor.Click();
        EditTick(); // varies the table, starts the picture
        EditTick(); // commits the variation, releases the renderer
    }

    int PaintedPixels() {
        int painted = 0;
        const tk::Raster& back = t.app().BackBuffer;
        for (int y = 0; y < back.Height(); ++y)
            for (int x = 0; x < back.Width(); ++x)
                painted += back.GetPixel(x, y) != tk::SystemColor::ButtonFace;
        return painted;
    }
    std::vector<double> TableValues() {
        std::vector<double> values;
        for (FieldId id = 1; id <= FieldCount; ++id)
            values.push_back(FieldValue(engine(), id));
        return values;
    }

    void ExpectIdleLook() {
        EXPECT_EQ(form().Button_povtor.Caption(), Texts::Continuous);
        EXPECT_EQ(form().Button_povtor.Width(), 125);
        EXPECT_FALSE(form().BitBtn_sled_true.Visible());
        EXPECT_FALSE(form().BitBtn_sled_false.Visible());
        EXPECT_TRUE(form().Button1_Start.Enabled());
        EXPECT_FALSE(app().Run.KeepTrace);
    }
    void ExpectRunLook(bool keep_trace) {
        EXPECT_EQ(form().Button_povtor.Caption(), Texts::ContinuousStop);
        EXPECT_EQ(form().Button_povtor.Width(), 107);
        EXPECT_EQ(form().BitBtn_sled_true.Visible(), !keep_trace);
        EXPECT_EQ(form().BitBtn_sled_false.Visible(), keep_trace);
    }

    TestApp t;
};

} // namespace

TEST_F(ContinuousMode, FromIdleTheFirstVariedPictureStartsWithinOneEditTick) {
    const std::vector<double> table = TableValues();
    const tk::Color colour = engine().PointColor;

    form().Button_povtor.Click();
    EXPECT_TRUE(app().Run.ContinuousOn);
    EXPECT_EQ(form().Button_povtor.Caption(), Texts::Continuous); // the look follows at a tick

    EditTick();
    ExpectRunLook(false);
    EXPECT_FALSE(form().Button1_Start.Enabled());
    EXPECT_TRUE(app().Run.ContinuousRunning);
    EXPECT_TRUE(Rendering());
    EXPECT_NE(engine().PointColor, colour);
    EXPECT_FALSE(t.app().Queue.Empty());

    // Nothing is drawn with the old table: the renderer waits for the commit.
    EXPECT_TRUE(app().Run.CommitPending);
    RenderTick();
    EXPECT_EQ(engine().PointsDone, 1);
    EXPECT_EQ(PaintedPixels(), 0);

    EditTick();
    EXPECT_FALSE(app().Run.CommitPending);
    EXPECT_NE(TableValues(), table);

    RenderToEnd();
    EXPECT_FALSE(app().Run.ContinuousRunning);
    EXPECT_GT(PaintedPixels(), 0);
    ExpectRunLook(false);

    // The next picture begins at the next edit tick, on an erased area.
    EditTick();
    EXPECT_TRUE(app().Run.ContinuousRunning);
    EXPECT_TRUE(Rendering());
    EXPECT_EQ(PaintedPixels(), 0);
}

TEST_F(ContinuousMode, APictureStartedByDevelopBecomesTheFirstOfTheRunUnvaried) {
    form().Button1_Start.Click();
    RenderTick();
    const std::vector<double> table = TableValues();

    form().Button_povtor.Click();
    EditTick(); // a picture is being developed: no turn for continuous mode
    EXPECT_EQ(form().Button_povtor.Caption(), Texts::Continuous);

    RenderTick(); // takes the picture over
    ExpectRunLook(false);
    EXPECT_TRUE(app().Run.ContinuousRunning);
    EXPECT_EQ(TableValues(), table);
    EXPECT_TRUE(form().Button1_Start.Enabled());
    EXPECT_EQ(form().Button1_Start.Caption(), Texts::Stop);

    // "Остановить" ends only this picture; the run goes on with the next.
    form().Button1_Start.Click();
    RenderTick();
    EXPECT_FALSE(Rendering());
    EXPECT_EQ(form().Button1_Start.Caption(), Texts::Develop);
    EditTick();
    EXPECT_TRUE(app().Run.ContinuousRunning);
    EXPECT_TRUE(Rendering());
    EXPECT_FALSE(form().Button1_Start.Enabled());
    ExpectRunLook(false);
}

TEST_F(ContinuousMode, StopWhileTheVariedPictureWaitsForItsCommitDrawsNothing) {
    form().Button_povtor.Click();
    EditTick();
    ASSERT_TRUE(app().Run.CommitPending);

    form().Button_povtor.Click();
    EXPECT_FALSE(app().Run.ContinuousOn);
    EXPECT_EQ(engine().PointsDone, engine().PointCount);
    RenderTick();
    EXPECT_TRUE(Rendering()); // still waiting

    EditTick();
    EXPECT_FALSE(app().Run.CommitPending);
    RenderTick();
    EXPECT_FALSE(Rendering());
    EXPECT_EQ(PaintedPixels(), 0);
    // The renderer's finish ran all the same.
    EXPECT_EQ(form().Label1_mashtab.Caption().rfind(Texts::ScalePrefix, 0), 0u);
    EXPECT_EQ(form().CGauge1.Progress(), engine().PointCount);
    ExpectRunLook(false);

    EditTick();
    ExpectIdleLook();
    EXPECT_FALSE(Rendering());
}

TEST_F(ContinuousMode, StopMidPictureKeepsWhatWasDrawnAndIgnoresClicksUntilItEnds) {
    StartRun();
    RenderTick();
    const int painted = PaintedPixels();
    ASSERT_GT(painted, 0);

    form().Button_povtor.Click(); // stop
    form().Button_povtor.Click(); // ignored: the last picture is not complete yet
    EXPECT_FALSE(app().Run.ContinuousOn);
    EXPECT_TRUE(app().Run.ContinuousRunning);

    RenderTick();
    EXPECT_FALSE(Rendering());
    EXPECT_EQ(PaintedPixels(), painted);
    ExpectRunLook(false);

    EditTick();
    ExpectIdleLook();
    EXPECT_FALSE(Rendering());
}

TEST_F(ContinuousMode, ASecondClickBeforeTheRunBeginsCancelsItAndTheDevelopPicture) {
    form().Button1_Start.Click();
    RenderTick();
    form().Button_povtor.Click();
    form().Button_povtor.Click();
    EXPECT_FALSE(app().Run.ContinuousOn);
    EXPECT_EQ(engine().PointsDone, engine().PointCount);

    RenderTick();
    EXPECT_FALSE(Rendering());
    EXPECT_FALSE(app().Run.ContinuousRunning);
    EditTick();
    ExpectIdleLook();
    EXPECT_FALSE(Rendering());
}

TEST_F(ContinuousMode, ColourEndsTheRunAfterThePictureInProgressRunsToItsEnd) {
    StartRun();
    RenderTick();
    form().Button_Color.Click(); // cancelled: nothing scripted
    EXPECT_EQ(t.Dialogs.Opened, 1);
    EXPECT_FALSE(app().Run.ContinuousOn);
    EXPECT_LT(engine().PointsDone, engine().PointCount);

    EXPECT_GT(RenderToEnd(), 1);
    EXPECT_EQ(form().CGauge1.Progress(), engine().PointCount);
    EditTick();
    ExpectIdleLook();
    EXPECT_FALSE(Rendering());
}

TEST_F(ContinuousMode, TheTraceButtonTakesEffectWithTheNextPicture) {
    StartRun();
    RenderTick();
    const int painted = PaintedPixels();

    form().BitBtn_sled_true.Click();
    EXPECT_TRUE(app().Run.KeepTrace);
    ExpectRunLook(true);
    EXPECT_EQ(PaintedPixels(), painted); // the picture in progress is not touched

    RenderToEnd();
    const tk::Raster first = t.app().BackBuffer;
    EditTick(); // the next picture keeps the first one
    ASSERT_TRUE(Rendering());
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x)
            ASSERT_EQ(t.app().BackBuffer.GetPixel(x, y), first.GetPixel(x, y));

    EditTick();
    RenderToEnd();
    form().BitBtn_sled_false.Click();
    EXPECT_FALSE(app().Run.KeepTrace);
    ExpectRunLook(false);
    EditTick(); // and the one after that erases again
    ASSERT_TRUE(Rendering());
    EXPECT_EQ(PaintedPixels(), 0);
}

TEST_F(ContinuousMode, KeepTraceIsClearedWhenTheRunIsOver) {
    StartRun();
    form().BitBtn_sled_true.Click();
    form().Button_povtor.Click();
    RenderToEnd();
    EditTick();
    ExpectIdleLook();

    // The next run starts by erasing.
    form().Button_povtor.Click();
    EditTick();
    ExpectRunLook(false);
    EXPECT_EQ(PaintedPixels(), 0);
}

TEST_F(ContinuousMode, ARunRestartedBeforeItWasTidiedUpKeepsItsTrace) {
    StartRun();
    form().BitBtn_sled_true.Click();
    form().Button_povtor.Click();
    RenderToEnd(); // stopped, look not yet restored

    form().Button_povtor.Click();
    EXPECT_TRUE(app().Run.ContinuousOn);
    EditTick();
    EXPECT_TRUE(app().Run.ContinuousRunning);
    EXPECT_TRUE(app().Run.KeepTrace);
    ExpectRunLook(true);
}

TEST_F(ContinuousMode, VaryingDuringARunChangesTheRestOfThePicture) {
    StartRun();
    RenderTick();
    const std::vector<double> table = TableValues();

    form().Button_variant.Click();
    EXPECT_FALSE(t.app().Queue.Empty());
    EXPECT_EQ(TableValues(), table); // only texts so far

    EditTick();
    EXPECT_NE(TableValues(), table);
    EXPECT_TRUE(Rendering());
    EXPECT_TRUE(app().Run.ContinuousRunning);
}
