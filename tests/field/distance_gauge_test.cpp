/*
 * Checks the distance gauge of the active destination. Each Update moves travelled by 20 times the
 * game speed times the gauge's speed and hands on a movement unit through its step argument. A
 * walk never passes the next pending checkpoint: the frame that reaches it lands exactly on it,
 * and that frame hands on the distance it actually covered. The window keeps one gauge for each
 * destination, so a destination visited again resumes where it stopped, while ResetField clears
 * every gauge. The tests also check the route line and the metres left for any distance a script
 * may set, and the destination ids that are ignored.
 */
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "field/field_context.h"
#include "field/information_window.h"
#include "tests/field/field_fixture.h"

namespace {

// Landing on one checkpoint: how many frames the walk takes and the movement
// unit handed on in the frame that lands.
struct Landing {
    // The travelled value the walk must stop exactly on.
    int checkpoint;
    int frames;
    int lastStep;
};

// One walk: the destination entered, the gauge and game speeds, and each checkpoint in the order
// it is reached.
struct WalkRow {
    const char* name;
    int destination;
    int gaugeSpeed;
    int gameSpeed;
    std::vector<Landing> landings;
};

// Worked: gauge speed 3 at game speed 32 covers 1920 a frame; 21 frames reach 40320, and frame 22
// covers only the 680 left to 41000 and hands on 680, not 640. For the shop door, gauge 7 at speed
// 2 covers 280 a frame; 50 frames reach 14000, and frame 51 covers 200.
const WalkRow kWalkRows[] = {
    {"school stop, even steps", 0, 1, 1, {{41000, 2050, 20}}},
    {"school stop, last step cut", 0, 3, 1, {{41000, 684, 20}}},
    {"school stop at speed 32", 0, 1, 32, {{41000, 65, 40}}},
    {"school stop, fast walk at speed 32", 0, 3, 32, {{41000, 22, 680}}},
    {"shop door, then the stall", 3, 7, 2, {{14200, 51, 200}, {15900, 7, 20}}},
    {"shop door and stall at speed 32", 3, 1, 32, {{14200, 23, 120}, {15900, 3, 420}}},
};

class DistanceGaugeTest : public FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        Window().Init();
        // The walk tests enter the school stop from a freshly initialised window.
        Window().ChangeDestination(0);
    }

    static InformationWindow& Window() { return *FieldContext::informationWindow; }
    static DistanceGauge& Active() { return Window().activeGauge; }

    // One frame of the information window; returns the movement unit it hands on.
    static int Frame(int gameSpeed)
    {
        // Update may rewrite step, as the landing frames and the pull-back test show, so the value
        // read after the call is the unit the frame handed on.
        int step = 20 * gameSpeed;
        Window().Update(step);
        return step;
    }
};

TEST_F(DistanceGaugeTest, TheDistanceLandsExactlyOnEveryCheckpoint)
{
    for (const WalkRow& row : kWalkRows) {
        SCOPED_TRACE(row.name);
        Window().Init();
        Window().ChangeDestination(row.destination);
        Active().speed = row.gaugeSpeed;
        // The unit a frame hands on when it does not land on a checkpoint.
        const int fullStep = 20 * row.gameSpeed;

        for (const Landing& landing : row.landings) {
            int frames = 0;
            int step = 0;
            do {
                step = Frame(row.gameSpeed);
                ++frames;
                // No frame may step past a checkpoint, at any speed.
                ASSERT_LE(Active().travelled, landing.checkpoint) << "passed the checkpoint at frame " << frames;
                if (Active().travelled != landing.checkpoint) {
                    // Only the landing frame may hand on something other than the full step.
                    ASSERT_EQ(step, fullStep) << "frame " << frames;
                }
            } while (Active().travelled != landing.checkpoint && frames < 10000);
            EXPECT_EQ(frames, landing.frames) << landing.checkpoint;
            EXPECT_EQ(step, landing.lastStep) << landing.checkpoint;
        }
        // At the total the distance stays, and the display reads 0 metres.
        if (Active().travelled >= Active().total) {
            const int arrived = Active().travelled;
            Frame(row.gameSpeed);
            EXPECT_EQ(Active().travelled, arrived);
            EXPECT_EQ(Active().MetresLeft(), 0);
        }
    }
}

TEST_F(DistanceGaugeTest, RouteLineAndMetresFollowTheDistance)
{
    struct Row {
        int destination;
        int travelled;
        int remainingLength;
        int metresLeft;
    };
    // Rows from the ordinary range down to extreme distances either way. destination 6 reads 0 for
    // both values even at 12000.
    const Row rows[] = {
        {2, 0, 399, 335},
        {0, 20500, 24, 25},
        {1, 500000, 148, 1050},
        // Past a total that has no checkpoint: the marker leaves the line.
        {1, 1050000, -14, 0},
        // A script may set any distance; the products must not overflow.
        {1, 2000000000, -591704, 0},
        {2, -2000000000, 2902217, 2436698},
        {6, 12000, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.destination << " at " << row.travelled);
        Window().ChangeDestination(row.destination);
        // Speed 0, so the frame walks nowhere and only recomputes the line and metres from the
        // distance that was set.
        Active().speed = 0;
        Active().travelled = row.travelled;
        Frame(1);
        EXPECT_EQ(Active().remainingLength, row.remainingLength);
        EXPECT_EQ(Active().MetresLeft(), row.metresLeft);
    }
}

TEST_F(DistanceGaugeTest, ADestinationVisitedAgainResumesWithItsPendingCheckpoints)
{
    Window().ChangeDestination(3);
    Active().speed = 10;
    while (Active().travelled != 14200) {
        // Worked: speed 10 at game speed 8 covers 1600 a frame; eight frames reach 12800, and the
        // ninth lands on 14200 instead of 14400.
        Frame(8);
    }
    // Destination 4 has not been walked, so its gauge starts at 0.
    Window().ChangeDestination(4);
    EXPECT_EQ(Active().travelled, 0);
    Window().ChangeDestination(3);
    EXPECT_EQ(Active().travelled, 14200);
    EXPECT_EQ(Active().speed, 0) << "stored gauges keep speed 0";
    // 14200 was reached, so only the stall's checkpoint is still pending.
    EXPECT_EQ(Active().checkpoints, (std::deque<int>{15900}));

    Frame(1);
    EXPECT_EQ(Active().travelled, 14200) << "no speed, no walk";
}

TEST_F(DistanceGaugeTest, ADistanceSetBeyondACheckpointIsPulledBackOntoIt)
{
    Window().ChangeDestination(3);
    // 800 past the shop door's checkpoint, 14200.
    Active().travelled = 15000;
    // 14200 - 15000 = -800: the step is rewritten to pull back by as much as the distance.
    EXPECT_EQ(Frame(1), -800) << "the scenery is pulled back with the distance";
    EXPECT_EQ(Active().travelled, 14200);
    // The gauge speed is 0 here, so this frame hands on the plain step and leaves the distance on
    // the checkpoint.
    EXPECT_EQ(Frame(1), 20);
    EXPECT_EQ(Active().travelled, 14200);
}

TEST_F(DistanceGaugeTest, OnlyDestinationsOfTheTableAreEntered)
{
    Window().ChangeDestination(5);
    // A destination that is entered, with a distance that must survive the ignored ids below.
    Active().travelled = 300;
    for (const int id : {-1, 7, 1000}) {
        Window().ChangeDestination(id);
        EXPECT_EQ(Window().currentDestination, 5) << id;
        EXPECT_EQ(Active().travelled, 300) << id;
    }
}

TEST_F(DistanceGaugeTest, EveryPlayStartsFreshAtTheSchool)
{
    // Gauges of two destinations are left dirty: one walked at game speed 32, one with a distance
    // set.
    Window().ChangeDestination(3);
    Active().speed = 20;
    Frame(32);
    Window().ChangeDestination(0);
    Active().travelled = 5000;

    ResetField();
    // Runs downward so the loop ends on destination 0, whose pending checkpoints are then checked
    // as a fresh school walk, with only 41000.
    for (int id = InformationWindow::kDestinationCount - 1; id >= 0; --id) {
        Window().ChangeDestination(id);
        EXPECT_EQ(Active().travelled, 0) << id;
    }
    EXPECT_EQ(Active().checkpoints, (std::deque<int>{41000}));
}

}  // namespace
