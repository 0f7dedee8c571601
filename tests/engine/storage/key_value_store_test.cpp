/*
 * Exercises KeyValueStore against real files: round trips, threads, damaged files, locked files
 * and memory use. Most tests write, close and open the same path again, because a read on the open
 * store could not show that a value reached the disk. Helpers use the SQLite C API directly to act
 * as another program, by editing rows, building unusable files or holding the write lock. The
 * store is reached through static calls, so its open file and its pending writes are shared state
 * that a test moves on with Open, Flush and Close.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/sqlite_memory.h"
#include "engine/storage/store_fixture.h"

namespace {

using engine::KeyValueStore;
using engine::LogLevel;
using storage_test::ReadBytes;
using storage_test::StoreTest;
using storage_test::WriteBytes;

TEST_F(StoreTest, ValuesAndTheirKindsSurviveReopening) {
  ASSERT_TRUE(KeyValueStore::Open(path));
  EXPECT_TRUE(KeyValueStore::SetInt("SimpleGame_Level", 12));
  // The two limits of int show that nothing is narrowed or used as a marker for a missing value.
  EXPECT_TRUE(KeyValueStore::SetInt("Low", INT_MIN));
  EXPECT_TRUE(KeyValueStore::SetInt("High", INT_MAX));
  EXPECT_TRUE(KeyValueStore::SetString("PlayerUsername", "Dash"));
  EXPECT_TRUE(KeyValueStore::SetString("Blank", ""));
  // Setting a key with another kind replaces the entry, so after reopening the int is gone and the
  // key is listed once.
  EXPECT_TRUE(KeyValueStore::SetInt("Changed", 1));
  EXPECT_TRUE(KeyValueStore::SetString("Changed", "now a string"));
  KeyValueStore::Close();

  ASSERT_TRUE(KeyValueStore::Open(path));
  EXPECT_EQ(KeyValueStore::GetInt("SimpleGame_Level"), 12);
  EXPECT_EQ(KeyValueStore::GetInt("Low"), INT_MIN);
  EXPECT_EQ(KeyValueStore::GetInt("High"), INT_MAX);
  EXPECT_EQ(KeyValueStore::GetString("PlayerUsername"), "Dash");
  EXPECT_TRUE(KeyValueStore::HasKey("Blank"));
  EXPECT_EQ(KeyValueStore::GetString("Blank", "default"), "");
  // A key answers only to the kind it was last set with.
  EXPECT_EQ(KeyValueStore::GetInt("PlayerUsername", -7), -7);
  EXPECT_EQ(KeyValueStore::GetString("SimpleGame_Level", "none"), "none");
  EXPECT_EQ(KeyValueStore::GetInt("Changed", -1), -1);
  EXPECT_EQ(KeyValueStore::GetString("Changed"), "now a string");
  EXPECT_EQ(KeyValueStore::GetInt("Missing", 5), 5);
  // The names are expected in alphabetical order, not in the order they were set.
  EXPECT_EQ(KeyValueStore::Keys(),
            (std::vector<std::string>{"Blank", "Changed", "High", "Low", "PlayerUsername",
                                      "SimpleGame_Level"}));
}

TEST_F(StoreTest, AHandEditedValueTheGameCannotHoldGivesTheDefault) {
  // Opening and closing once creates the entries table that the raw INSERT below relies on.
  ASSERT_TRUE(KeyValueStore::Open(path));
  KeyValueStore::Close();
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // 5000000000 is a valid SQLite integer but exceeds INT_MAX, 2147483647. The value 1.5 is stored
  // as a real, which is neither of the two kinds the store hands out.
  sqlite3_exec(db, "INSERT INTO entries VALUES ('Big', 5000000000), ('Real', 1.5)", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);

  engine::ScopedLogCapture log;
  ASSERT_TRUE(KeyValueStore::Open(path));
  EXPECT_EQ(KeyValueStore::GetInt("Big", 3), 3);
  EXPECT_EQ(log.Count(LogLevel::Warning, "KeyValueStore : GetInt : Big"), 1);
  EXPECT_EQ(KeyValueStore::GetInt("Real", 4), 4);
  EXPECT_EQ(KeyValueStore::GetString("Real", "d"), "d");
}

TEST_F(StoreTest, WritersOnSeveralThreadsAreSerialised) {
  ASSERT_TRUE(KeyValueStore::Open(path));
  constexpr int kThreads = 4;
  constexpr int kWrites = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, since the loop variable changes while the threads
    // run.
    threads.emplace_back([t] {
      for (int i = 0; i < kWrites; ++i) {
        // Built with += : gcc 12 misreads `"T" + std::string` under -O3 (-Wrestrict).
        std::string prefix = "T";
        prefix += std::to_string(t);
        prefix += '_';
        KeyValueStore::SetInt(prefix + std::to_string(i), i);
        // The read mixes lookups in with other threads' writes. Its key was already set by this
        // thread's first pass.
        KeyValueStore::GetInt(prefix + "0");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Each thread uses its own prefix, so the 4 x 50 writes make 200 distinct keys and a lost write
  // shows in the count.
  EXPECT_EQ(KeyValueStore::Keys().size(), static_cast<size_t>(kThreads * kWrites));
  EXPECT_EQ(KeyValueStore::GetInt("T3_49"), 49);
}

TEST_F(StoreTest, DeletesReachTheFile) {
  ASSERT_TRUE(KeyValueStore::Open(path));
  for (const char* key : {"A", "B", "C"}) KeyValueStore::SetInt(key, 1);
  EXPECT_TRUE(KeyValueStore::DeleteKey("B"));
  // Deleting a key that does not exist counts as success.
  EXPECT_TRUE(KeyValueStore::DeleteKey("NeverThere"));
  KeyValueStore::Close();

  ASSERT_TRUE(KeyValueStore::Open(path));
  EXPECT_TRUE(KeyValueStore::HasKey("A"));
  EXPECT_FALSE(KeyValueStore::HasKey("B"));
  EXPECT_TRUE(KeyValueStore::DeleteAll());
  KeyValueStore::Close();

  // Reopening shows that DeleteAll reached the file. The write after it shows that the emptied
  // store still takes values.
  ASSERT_TRUE(KeyValueStore::Open(path));
  EXPECT_TRUE(KeyValueStore::Keys().empty());
  KeyValueStore::SetInt("A", 2);
  EXPECT_EQ(KeyValueStore::GetInt("A"), 2);
}

TEST_F(StoreTest, OpensByItselfInTheDataDirectoryAndFollowsIt) {
  engine::Paths::SetDataDirectory(dir + "/first");
  // No Open call comes first: the write itself has to open the store in the current data
  // directory.
  EXPECT_TRUE(KeyValueStore::SetInt("Mute", 1));
  EXPECT_TRUE(std::filesystem::exists(dir + "/first/" + KeyValueStore::kFileName));

  engine::Paths::SetDataDirectory(dir + "/second");
  EXPECT_FALSE(KeyValueStore::HasKey("Mute"));
  KeyValueStore::SetInt("Mute", 2);

  // Going back must find the value 1 written at the start, not the 2 that went to the second
  // directory.
  engine::Paths::SetDataDirectory(dir + "/first");
  EXPECT_EQ(KeyValueStore::GetInt("Mute"), 1);
}

TEST_F(StoreTest, QuotesSemicolonsAndSqlRoundTripAsPlainText) {
  // Each text is used both as a key and as a value. The one with an embedded nul passes its
  // length, 3 + 1 + 6 = 10, because the constructor would otherwise stop at the nul.
  const std::string texts[] = {
      "it's",
      "\"double\" quotes",
      "a;b;c",
      "'); DROP TABLE entries; --",
      "Robert'); DELETE FROM entries WHERE ('1'='1",
      "% _ \\ ? ?1 :name @x $y",
      std::string("nul\0inside", 10),
      "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93",
  };
  ASSERT_TRUE(KeyValueStore::Open(path));
  for (const std::string& text : texts) {
    EXPECT_TRUE(KeyValueStore::SetString(text, text)) << text;
    // The prefix gives the int a key of its own. Under the same key it would replace the string
    // just stored.
    EXPECT_TRUE(KeyValueStore::SetInt("int " + text, static_cast<int>(text.size())));
  }
  KeyValueStore::Close();

  ASSERT_TRUE(KeyValueStore::Open(path));
  // Eight texts with two keys each make 16. A text run as SQL, or two keys merged into one, would
  // change the count.
  EXPECT_EQ(KeyValueStore::Keys().size(), 2 * std::size(texts));
  for (const std::string& text : texts) {
    EXPECT_EQ(KeyValueStore::GetString(text), text);
    EXPECT_EQ(KeyValueStore::GetInt("int " + text), static_cast<int>(text.size())) << text;
  }
}

// Ways a file under the store's name can be unusable.
std::string RandomBytes(const std::string&) {
  // The fixed seed yields the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// Starts with a valid signature and goes on with noise. The array's size includes the terminating
// nul, which makes the 16 bytes that open an SQLite 3 file.
std::string HeaderThenGarbage(const std::string& path) {
  std::string bytes = RandomBytes(path);
  const char header[] = "SQLite format 3";
  bytes.replace(0, sizeof(header), header, sizeof(header));
  return bytes;
}

// A perfectly readable SQLite database that holds another program's table, so only its contents
// show that it is not a store.
std::string ForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(
      db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);",
      nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(path);
}

// A real store whose table pages were overwritten: the header is sound,
// only the page walk shows the damage.
std::string TornPages(const std::string& path) {
  KeyValueStore::Open(path);
  // The values alone take 400 x 100 = 40,000 bytes, so the file is well past the 8192 bytes that
  // the overwrite below needs.
  for (int i = 0; i < 400; ++i)
    KeyValueStore::SetString("Key" + std::to_string(i), std::string(100, 'v'));
  KeyValueStore::Close();
  std::string bytes = ReadBytes(path);
  std::string garbage = RandomBytes(path);
  // Replaces bytes 4096 to 8191 and leaves the start of the file, with its header, untouched.
  bytes.replace(4096, 4096, garbage, 0, 4096);
  return bytes;
}

struct DamageCase {
  const char* name;
  // Returns the bytes of the unusable file. It may use the path as scratch space, since the test
  // writes the result there afterwards.
  std::string (*make)(const std::string& path);
};

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsSetAsideWithAWarningAndAFreshStoreStarts) {
  std::string bytes = GetParam().make(path);
  // The same bytes are kept in memory to compare with the file that is set aside.
  WriteBytes(path, bytes);

  {
    // The inner scope ends this capture before the second one starts, so the warning from the
    // first Open is not mixed with those of the reopening.
    engine::ScopedLogCapture log;
    EXPECT_TRUE(KeyValueStore::Open(path));
    EXPECT_EQ(log.Count(LogLevel::Warning, "KeyValueStore : Open : "), 1);
    EXPECT_TRUE(log.Contains("is damaged"));
  }
  std::vector<std::string> aside =
      FilesStartingWith(std::string(KeyValueStore::kFileName) + ".damaged-");
  ASSERT_EQ(aside.size(), 1u);
  // The damaged file must survive byte for byte, so that its contents are not lost when the fresh
  // store takes its name.
  EXPECT_EQ(ReadBytes(aside[0]), bytes);

  EXPECT_TRUE(KeyValueStore::Keys().empty());
  EXPECT_TRUE(KeyValueStore::SetInt("SimpleGame_Level", 4));
  KeyValueStore::Close();

  // The second Open must be silent: the replacement is a sound store and must not be set aside in
  // turn.
  engine::ScopedLogCapture log;
  ASSERT_TRUE(KeyValueStore::Open(path));
  EXPECT_EQ(KeyValueStore::GetInt("SimpleGame_Level"), 4);
  EXPECT_EQ(log.Count(LogLevel::Warning, "KeyValueStore"), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest,
                         ::testing::Values(DamageCase{"RandomBytes", &RandomBytes},
                                           DamageCase{"HeaderThenGarbage", &HeaderThenGarbage},
                                           DamageCase{"ForeignDatabase", &ForeignDatabase},
                                           DamageCase{"TornPages", &TornPages}),
                         [](const ::testing::TestParamInfo<DamageCase>& test) {
                           // The result becomes part of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return std::string(test.param.name);
                         });

TEST_F(StoreTest, AnEmptyFileIsAFreshStoreNotDamage) {
  // SQLite itself treats a file of zero length as a new, empty database.
  WriteBytes(path, "");
  engine::ScopedLogCapture log;
  ASSERT_TRUE(KeyValueStore::Open(path));
  EXPECT_TRUE(KeyValueStore::SetInt("A", 1));
  EXPECT_EQ(log.Count(LogLevel::Warning, "KeyValueStore"), 0);
  EXPECT_TRUE(FilesStartingWith(std::string(KeyValueStore::kFileName) + ".damaged-").empty());
}

TEST_F(StoreTest, AnUnwritableFolderFallsBackToMemoryWithAnError) {
  // A regular file stands where a folder is needed. This fails for any user, whereas removed write
  // permission would not stop root.
  WriteBytes(dir + "/not-a-folder", "x");
  engine::ScopedLogCapture log;
  EXPECT_FALSE(KeyValueStore::Open(dir + "/not-a-folder/" + KeyValueStore::kFileName));
  EXPECT_EQ(log.Count(LogLevel::Error, "KeyValueStore : Open : "), 1);
  // Open returned false, yet writes succeed and can be read back, because the store now lives in
  // memory.
  EXPECT_TRUE(KeyValueStore::SetString("PlayerUsername", "kept for now"));
  EXPECT_EQ(KeyValueStore::GetString("PlayerUsername"), "kept for now");
}

}  // namespace

namespace {

// Another program holding the file's write lock, as a second process would.
class ForeignLock {
 public:
  explicit ForeignLock(const std::string& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. Other
    // connections can still read.
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Closing the connection rolls back a transaction that is still open, so the lock is freed even
  // if Release was never called.
  ~ForeignLock() { sqlite3_close(db_); }
  void Release() { EXPECT_EQ(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK); }
  // What another reader of the file sees: committed values only.
  int Read(const char* key) {
    // Gives -1 when the key has no row. SQLITE_STATIC makes SQLite use the caller's string without
    // copying it, which holds because the statement is finalized before returning.
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(StoreTest, ALockedFileNeverHoldsTheGameAndTheWritesLandInOrderOnceItIsFree) {
  ASSERT_TRUE(KeyValueStore::Open(path));
  ASSERT_TRUE(KeyValueStore::SetInt("SimpleGame_Level", 3));
  ASSERT_TRUE(KeyValueStore::SetInt("Gone", 1));
  // The lock is taken after the first two writes, so level 3 and the key Gone are already
  // committed and visible to the other connection.
  ForeignLock other(path);
  engine::ScopedLogCapture log;

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(KeyValueStore::SetInt("SimpleGame_Level", 4))
      << "not saved yet, so not reported saved";
  EXPECT_FALSE(KeyValueStore::SetString("PlayerUsername", "Dash"));
  EXPECT_FALSE(KeyValueStore::DeleteKey("Gone"));
  EXPECT_FALSE(KeyValueStore::SetInt("SimpleGame_Level", 5));
  // A zero wait makes a single attempt, which must fail while the lock is held and leave the queue
  // as it is.
  EXPECT_FALSE(KeyValueStore::Flush(0));
  // The old behaviour waited out a 5 s busy time-out per write; a generous
  // bound still tells the two apart on a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(log.Count(LogLevel::Warning, "KeyValueStore : Write : "), 1)
      << "one warning, not one per write";

  // The game sees its own writes at once.
  EXPECT_EQ(KeyValueStore::PendingWrites(), 4u);
  EXPECT_EQ(KeyValueStore::GetInt("SimpleGame_Level"), 5);
  EXPECT_EQ(KeyValueStore::GetString("PlayerUsername"), "Dash");
  EXPECT_FALSE(KeyValueStore::HasKey("Gone"));
  EXPECT_EQ(KeyValueStore::Keys(),
            (std::vector<std::string>{"PlayerUsername", "SimpleGame_Level"}));
  // The file still holds the old level, while the game already reads 5 from its pending writes.
  EXPECT_EQ(other.Read("SimpleGame_Level"), 3);

  other.Release();
  EXPECT_TRUE(KeyValueStore::Flush(0));
  EXPECT_EQ(KeyValueStore::PendingWrites(), 0u);
  // The queue held 4 and then 5 for this key. Replaying it out of order could leave 4 in the file.
  EXPECT_EQ(other.Read("SimpleGame_Level"), 5);
  EXPECT_EQ(other.Read("Gone"), -1);
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(path));
  EXPECT_EQ(KeyValueStore::GetString("PlayerUsername"), "Dash");
}

TEST_F(StoreTest, WritesStillLockedOutAtCloseAreReportedLost) {
  ASSERT_TRUE(KeyValueStore::Open(path));
  ASSERT_TRUE(KeyValueStore::SetInt("SimpleGame_Level", 3));
  ForeignLock other(path);
  engine::ScopedLogCapture log;
  EXPECT_FALSE(KeyValueStore::SetInt("SimpleGame_Level", 4));
  // Close cannot land the one pending write because the lock is still held, so it must report the
  // loss as an error.
  KeyValueStore::Close();
  EXPECT_EQ(log.Count(LogLevel::Error, "KeyValueStore : Close : 1 writes"), 1);
  EXPECT_EQ(other.Read("SimpleGame_Level"), 3);
}

}  // namespace

namespace {

// SQLite's memory is recycled: once a wallet has been saved a few times,
// saving it again (each save its own synced transaction, as a reward
// mid-race) takes no new block from the C library, and every save is on
// the disk when the file is opened again.
TEST_F(StoreTest, SavesOnceWarmTakeNoNewMemoryForSQLiteAndAllReachTheFile) {
  ASSERT_TRUE(KeyValueStore::Open(path));
  if (!engine::SqliteMemory::Installed()) GTEST_SKIP() << "the sanitizer keeps SQLite's allocator";
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(KeyValueStore::SetInt("MoneyManager_Money_Gem", i));
  // The baseline is taken after 20 saves, so blocks SQLite needed to get going are not counted
  // against the 200 that follow.
  const size_t warm = engine::SqliteMemory::SystemAllocations();
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(KeyValueStore::SetInt("MoneyManager_Money_Gem", 100 + i));
    ASSERT_EQ(KeyValueStore::GetInt("MoneyManager_Money_Gem"), 100 + i);
  }
  // The count must be equal, not just close: a single new block in 200 saves and reads fails the
  // test.
  EXPECT_EQ(engine::SqliteMemory::SystemAllocations(), warm);
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(path));
  // The loop's last value is 100 + 199 = 299, so finding it after reopening shows that the final
  // save reached the file.
  EXPECT_EQ(KeyValueStore::GetInt("MoneyManager_Money_Gem"), 299);
}

}  // namespace
