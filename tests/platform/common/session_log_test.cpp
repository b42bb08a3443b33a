// The session log a page test replays: runs of empty reads, keys, snapshots, and
// snapshot names that stay valid JSON whatever they hold.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/common/session_log.h"

namespace {

TEST(SessionLog, empty_reads_run_together_between_keys_and_snapshots)
{
    SessionLog log;
    EXPECT_EQ(log.to_json(), "[]");
    // Two reads in a row become a single {"idle":2}; a key or a snapshot ends the run, and the
    // next empty read starts counting again from 1.
    log.empty_read();
    log.empty_read();
    log.key_read(Key::character(13));
    log.empty_read();
    log.snapshot("menu");
    log.empty_read();
    // A key is written as a pair, its kind and then its code: 0 for a character, 1 for an extended
    // key, 2 for the break key, whose code is 0.
    log.key_read(Key::extended(80));
    log.key_read(Key::break_key());
    EXPECT_EQ(log.to_json(),
        "[{\"idle\":2},{\"key\":[0,13]},{\"idle\":1},{\"shot\":\"menu\"},{\"idle\":1},{\"key\":[1,80]},{\"key\":[2,0]}"
        "]");
}

TEST(SessionLog, snapshot_names_are_escaped_for_json)
{
    struct Case {
        const char* name;
        std::string shot;
        std::string json;
    };
    const std::array cases {
        Case { "plain", "shot_33", "\"shot_33\"" },
        Case { "quote", "say \"hi\"", "\"say \\\"hi\\\"\"" },
        Case { "backslash", "a\\b", "\"a\\\\b\"" },
        Case { "control characters", std::string("tab\tline\nnul") + '\0' + "\x1f",
            "\"tab\\u0009line\\u000anul\\u0000\\u001f\"" },
        Case { "Cyrillic kept as UTF-8", "\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x8e", "\"\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x8e\"" },
        Case { "four-byte UTF-8 kept", "\xf0\x9f\x8e\xaf", "\"\xf0\x9f\x8e\xaf\"" },
        Case { "a lone continuation byte",
            "a\x80"
            "b",
            "\"a\\ufffdb\"" },
        Case { "a cut sequence at the end", "a\xd0", "\"a\\ufffd\"" },
        Case { "an overlong form", "\xc0\xaf", "\"\\ufffd\\ufffd\"" },
        Case { "a surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\"" },
        Case { "DEL needs no escape", "\x7f", "\"\x7f\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result already carries its quotes, so the same expected text fits unchanged into the
        // log's object below.
        EXPECT_EQ(json_string(c.shot), c.json);
        SessionLog log;
        log.snapshot(c.shot);
        EXPECT_EQ(log.to_json(), "[{\"shot\":" + c.json + "}]");
    }
}

}
