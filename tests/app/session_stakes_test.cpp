#include "../test_support.h"
#include "app/session.h"
#include "util/error.h"
#include "util/file_io.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace brevant;
using namespace std::chrono_literals;

namespace {

stakes::TStakeRec Stake(int draw) {
    stakes::TStakeRec rec;
    rec.DrawNumber = draw;
    const std::uint8_t numbers[] = {1, 2, 3, 4, 5};
    rec.Numbers = stakes::MakeStakeNumbers(numbers, 5);
    rec.SetCommentText("Сессия");
    return rec;
}

} // namespace

TEST(SessionStakes, TheWriterOwnsTheStakesOnItsLock) {
    test::TempDir dir;
    app::TSession writer(dir.path());
    writer.Open(app::TOpenMode::Write, 0ms);
    EXPECT_EQ(writer.LoadStakes().Kind, stakes::TStakesLoadResult::Ok);
    writer.LoadRatings();
    ASSERT_TRUE(writer.Stakes().IsWritable());
    for (int d = 1; d <= 3; ++d)
        writer.Stakes().AddStakes(Stake(d), 1);

    // A reader sees the stakes; a second writer is kept out, also after a deletion renamed a new
    // stakes file over the locked one.
    app::TSession reader(dir.path());
    reader.Open(app::TOpenMode::ReadOnly);
    EXPECT_EQ(reader.Stakes().StakeCount(), 3);
    EXPECT_FALSE(reader.Stakes().IsWritable());
    writer.Stakes().DeleteStakeRange(1, 1);
    app::TSession second(dir.path());
    EXPECT_THROW(second.Open(app::TOpenMode::Write, 0ms), Error);
    writer.Stakes().AddStakes(Stake(4), 1);
    EXPECT_EQ(std::filesystem::file_size(dir / stakes::StakesFileName), 3u * 320u);

    // Checking credits the session's ratings and writes their file.
    model::TDrawRec draw;
    draw.Number = 2;
    for (int i = 0; i < 5; ++i)
        draw.Values[i] = static_cast<std::uint8_t>(i + 1);
    writer.Archive().Append(draw);
    EXPECT_EQ(writer.Stakes()
                  .CheckAndSave(writer.Archive(), writer.StatList(), &writer.Ratings())
                  .Checked,
              1);
    ASSERT_EQ(writer.Ratings().Count(), 1);
    EXPECT_EQ(writer.Ratings()[0].PerMatch[5], 1);
    EXPECT_TRUE(std::filesystem::exists(dir / stakes::RatingsFileName));

    writer.Close();
    EXPECT_FALSE(writer.Stakes().IsOpen());
    EXPECT_NO_THROW(second.Open(app::TOpenMode::Write, 0ms));
    EXPECT_EQ(second.Stakes().StakeCount(), 3);
}
