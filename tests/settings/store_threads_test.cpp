// Threads of one process on one store: what each writes, every other reads back. A program of
// its own, also run under ThreadSanitizer.
#include "store_fixture.h"
#include "tav_settings.h"

#include <string>
#include <thread>
#include <vector>

TEST_F(StoreTest, ThreadsOfOneProcessShareTheStore)
{
    ASSERT_EQ(Tav_Settings_Start(0), 0);
    constexpr int kThreads = 4;
    constexpr int kKeys = 50;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kKeys; ++i) {
                const std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
                failures[t] += Tav_Settings_Set(key.c_str(), key.c_str()) != 0;
                failures[t] += Tav_Settings_GetAndCompStr(key.c_str(), key.c_str()) != 0;
                failures[t] += Tav_Settings_GetAndCompStr("Camera.Menu.DeviceLog", "OFF") != 0;
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    }
    EXPECT_EQ(all().size(), kTestDefaults.size() + kThreads * kKeys);
}
