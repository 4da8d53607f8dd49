#include "transport/PacketQueue.h"

#include <thread>

#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

using namespace testing;

TEST(PacketQueue, DeliversLaterInOrderAndSurvivesAnError)
{
    std::vector<uint32_t> seen;
    TPacketQueue queue([&](uint32_t ip, Intp::TBytes) {
        if (ip == 1)
        {
            queue.Push(4, {});
            QCoreApplication::processEvents();
        }
        if (ip == 2)
            throw std::runtime_error("a deliberate fault");
        seen.push_back(ip);
    });
    for (const uint32_t ip : {1, 2, 3})
        queue.Push(ip, {});
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 3; }, 30'000));
    EXPECT_THAT(seen, ElementsAre(1, 3, 4));
}

// What is refused is counted, and told before what follows it, or alone when nothing follows.
TEST(PacketQueue, FloodIsBoundedButPushesAreKept)
{
    std::vector<uint32_t> seen;
    TPacketQueue queue([&](uint32_t ip, Intp::TBytes) { seen.push_back(ip); }, 2500);
    queue.OnRefused = [&](uint64_t count) { seen.push_back(uint32_t(1000 + count)); };
    queue.OnCaughtUp = [&] { seen.push_back(0); };
    const std::vector<uint8_t> datagram(1000);
    for (const uint32_t ip : {1, 2, 3, 4})
        queue.Offer(ip, datagram);
    queue.Push(5, datagram);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 5; }, 30'000));
    queue.Offer(6, datagram);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 6; }, 30'000));
    queue.Offer(7, std::vector<uint8_t>(3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 8; }, 30'000));
    // Datagrams lost before they were offered count the same, and the queue has caught up only once the losses have
    // stopped.
    queue.Lost(3);
    queue.Push(8, {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 10; }, 30'000));
    queue.Lost(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 11; }, 30'000));
    queue.Lost(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() == 12; }, 30'000));
    EXPECT_THAT(seen, ElementsAre(1002, 1, 2, 5, 0, 6, 1001, 0, 1003, 8, 1002, 0));
}

TEST(PacketQueue, TimersRunDuringALongBacklog)
{
    int delivered = 0, deliveredAtTick = 0;
    TPacketQueue queue([&](uint32_t, Intp::TBytes) {
        if (++delivered == 1)
            QTimer::singleShot(1, [&] { deliveredAtTick = delivered; });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
    for (int i = 0; i < 100; ++i)
        queue.Push(0, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return deliveredAtTick > 0; }, 30'000));
    EXPECT_LT(deliveredAtTick, 50);
}
