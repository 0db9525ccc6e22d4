/*
 * Checks DataFileLock, which guards a data file with a lock file beside it named with a .lock
 * suffix. Lock takes a timeout and fails if the lock cannot be had within it. Afterwards, Held and
 * HolderPid tell whether a live holder was found and which process it is. A lock file left by a
 * dead process is taken over without waiting, and one that cannot be created leaves the data file
 * locked by nobody.
 */
#include "storage/DataFileLock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class DataFileLockTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString DataFile() const { return m_dir.filePath(u"Orbelin.vrx"_s); }

    QTemporaryDir m_dir;
};

TEST_F(DataFileLockTest, ASecondWriterWaitsThenSeesWhoHoldsTheLock)
{
    DataFileLock first(DataFile());
    ASSERT_TRUE(first.Lock(0ms));
    EXPECT_EQ(first.LockPath(), DataFile() + u".lock"_s);
    EXPECT_TRUE(QFileInfo::exists(first.LockPath()));

    // A holder that is alive is never taken for a dead one, in this process
    // or another.
    DataFileLock second(DataFile());
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(second.Lock(100ms));
    // The 90 ms lower bound leaves room for timer granularity while showing that Lock waited out
    // most of its 100 ms.
    EXPECT_GE(waited.elapsed(), 90);
    EXPECT_TRUE(second.Held());
    // The holder is this very process, and it still counts as alive.
    EXPECT_EQ(second.HolderPid(), QCoreApplication::applicationPid());

    first.Unlock();
    EXPECT_FALSE(QFileInfo::exists(first.LockPath()));
    // Unlock removed the lock file, so the waiting object takes the lock at once and no longer
    // reports another holder.
    EXPECT_TRUE(second.Lock(0ms));
    EXPECT_FALSE(second.Held());
}

TEST_F(DataFileLockTest, TheLockOfAKilledProcessIsTakenOverAtOnce)
{
    // A child of this process takes the lock and is killed holding it.
    EXPECT_EXIT(
        {
            DataFileLock held(DataFile());
            if (held.Lock(0ms))
                std::raise(SIGKILL);
            std::_Exit(1);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The killed child never unlocked, so its lock file remains. The next object takes it with a
    // zero timeout because the recorded process is gone.
    ASSERT_TRUE(QFileInfo::exists(DataFileLock::LockPathFor(DataFile())));

    DataFileLock next(DataFile());
    EXPECT_TRUE(next.Lock(0ms));
}

TEST_F(DataFileLockTest, ALockFileThatCannotBeMadeIsNotHeldByAnyone)
{
    // The folder does not exist, so no lock file can be made.
    DataFileLock lock(m_dir.filePath(u"missing/Orbelin.vrx"_s));
    EXPECT_FALSE(lock.Lock(0ms));
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.IsLocked());
}

} // namespace
