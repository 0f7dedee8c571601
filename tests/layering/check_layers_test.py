#!/usr/bin/env python3
"""The layering check itself, on small trees: each case adds a few files to a
tree whose arrows all point down, and says what the check must answer."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

# A tree whose every include points down the layers, with one file per layer.
SOUND_TREE = {
    "src/engine/core/log.h": '#include <sqlite3.h>\n#include "engine/math/vector3.h"\n',
    "src/engine/math/vector3.h": "",
    "src/packages/ragdoll/ragdoll.h": '#include "engine/core/log.h"\n',
    "src/service_clients/ads.h": '#include "engine/core/log.h"\n',
    "src/publisher_sdk/sdk.h": '#include "service_clients/ads.h"\n#include "packages/ragdoll/ragdoll.h"\n',
    "src/game_flow/game.h": '#include "engine/core/log.h"\n#include "game.inl"\n',
    "src/characters/character.h": '#include "game_flow/game.h"\n#include "packages/ragdoll/ragdoll.h"\n',
    "src/standings/placement.h": '#include "characters/character.h"\n',
    "src/service_adapters/ads_manager.h": '#include "publisher_sdk/sdk.h"\n#include "game_flow/game.h"\n',
    "src/scenes/race_scene.cpp": '#include "standings/placement.h"\n#include "publisher_sdk/sdk.h"\n',
    "src/harness/session.cpp": '#include "scenes/race_scene.h"\n',
    "src/app/cli.cpp": '#include "harness/session.h"\n#include "characters/character.h"\n',
    "tests/standings/placement_test.cpp":
        '#include <gtest/gtest.h>\n#include <SDL.h>\n#include "support/fixture.h"\n'
        '#include "harness/session.h"\n#include "engine/core/log.h"\n',
    "bench/race_bench.cpp": '#include "harness/session.h"\n',
}

CASES = [
    # (name, extra files, allow-list, substrings every problem line must show; [] = passes)
    ("sound tree passes", {}, "", []),
    ("engine includes the game",
     {"src/engine/core/scene.cpp": '#include "game_flow/game.h"\n'}, "",
     ["src/engine/core/scene.cpp:1", "engine -> game_flow"]),
    ("packages include the game",
     {"src/packages/ragdoll/ragdoll.cpp": '#include "characters/character.h"\n'}, "",
     ["packages -> characters"]),
    ("game folder includes a scene",
     {"src/course/stairs.cpp": '\n#include "scenes/race_scene.h"\n'}, "",
     ["src/course/stairs.cpp:2", "course -> scenes"]),
    ("scenes include the harness",
     {"src/scenes/test_scene.cpp": '#include "harness/session.h"\n'}, "", ["scenes -> harness"]),
    ("harness includes the app",
     {"src/harness/watch.cpp": '#include "app/cli.h"\n'}, "", ["harness -> app"]),
    ("a benchmark includes the app",
     {"bench/course_bench.cpp": '#include "app/bench_race.h"\n'}, "", ["bench -> app"]),
    ("a test includes the app",
     {"tests/app/cli_test.cpp": '#include "app/cli.h"\n'}, "", ["tests -> app"]),
    ("a listed include of the app passes",
     {"tests/app/cli_test.cpp": '#include "app/cli.h"\n'},
     "include tests/app/cli_test.cpp app/cli.h : drives the parser\n", []),
    ("a game folder other than the adapters reaches the SDK",
     {"src/game_flow/game.cpp": '#include "publisher_sdk/sdk.h"\n'}, "",
     ["game_flow -> publisher_sdk"]),
    ("a game folder reaches a service client",
     {"src/service_adapters/ads_manager.cpp": '#include "service_clients/ads.h"\n'}, "",
     ["service_adapters -> service_clients"]),
    ("the SDK knows a game folder",
     {"src/publisher_sdk/sdk.cpp": '#include "game_flow/game.h"\n'}, "",
     ["publisher_sdk -> game_flow"]),
    ("a service client knows the SDK",
     {"src/service_clients/ads.cpp": '#include "publisher_sdk/sdk.h"\n'}, "",
     ["service_clients -> publisher_sdk"]),
    ("a new cycle between two game folders",
     {"src/characters/character.cpp": '#include "standings/placement.h"\n'}, "",
     ["closes the cycle", "characters", "standings"]),
    ("a listed cycle passes",
     {"src/characters/character.cpp": '#include "standings/placement.h"\n'},
     "cycle standings characters : each needs the other\n", []),
    ("a cycle through three game folders",
     {"src/game_flow/game.cpp": '#include "standings/placement.h"\n'}, "",
     ["closes the cycle"]),
    ("a listed pair does not excuse a longer cycle",
     {"src/game_flow/game.cpp": '#include "standings/placement.h"\n',
      "src/characters/character.cpp": '#include "standings/placement.h"\n'},
     "cycle standings characters : each needs the other\n",
     ["closes the cycle"]),
    ("a listed cycle that is gone",
     {}, "cycle game_flow characters : was needed once\n", ["allow-list", "characters <-> game_flow"]),
    ("a listed include that is gone",
     {}, "include tests/app/cli_test.cpp app/cli.h : drives the parser\n",
     ["no longer includes app/cli.h"]),
    ("an allow-list line without its reason",
     {}, "cycle game_flow characters\n", ["reason"]),
    ("a game folder includes a library the engine wraps",
     {"src/course/step.cpp": '#include <btBulletDynamicsCommon.h>\n'}, "",
     ["src/course/step.cpp:1", "btBulletDynamicsCommon.h"]),
    ("a listed wrapped header passes in its folder",
     {"src/harness/counter.cpp": '#include <LinearMath/btAlignedAllocator.h>\n'},
     "private harness <LinearMath/btAlignedAllocator.h> : counts the library's allocations\n", []),
    ("a folder with no layer",
     {"src/weather/rain.cpp": '#include "engine/core/log.h"\n'}, "", ["src/weather/", "no layer"]),
]


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, extra, allowed, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for path, text in {**SOUND_TREE, **extra}.items():
                    os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                    with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                        f.write(text)
                allow = os.path.join(root, "allowed.txt")
                with open(allow, "w", encoding="utf-8") as f:
                    f.write(allowed)
                problems, _ = check_layers.check(root, allow)
                if not expected:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(problems, "the check let a wrong arrow through")
                    for problem in problems:
                        for part in expected:
                            self.assertIn(part, problem)

    def test_command_exits_one_on_a_wrong_include(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "src/engine"))
            with open(os.path.join(root, "src/engine/log.h"), "w", encoding="utf-8") as f:
                f.write('#include "scenes/race_scene.h"\n')
            self.assertEqual(check_layers.main(["--root", root, "--allow", ""]), 1)
            with open(os.path.join(root, "src/engine/log.h"), "w", encoding="utf-8") as f:
                f.write('#include "engine/math/vector3.h"\n')
            self.assertEqual(check_layers.main(["--root", root, "--allow", ""]), 0)


if __name__ == "__main__":
    unittest.main()
