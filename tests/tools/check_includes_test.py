"""The include check, run on small trees with one planted include each."""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / 'tools'))
import check_includes  # noqa: E402

CLEAN = {
    'src/platform/core/Math.hpp': '#include <glm/glm.hpp>\n',
    'src/platform/scene/Scene.hpp': '#include "platform/core/Math.hpp"\n',
    'src/platform/physics/bullet/World.cpp': '#include <btBulletDynamicsCommon.h>\n#include "platform/scene/Scene.hpp"\n',
    'src/platform/backends/sdl/Window.cpp': '#include <SDL.h>\n#include "platform/render/Renderer.hpp"\n',
    'src/data/TrackData.hpp': '#include "platform/core/Math.hpp"\n',
    'src/race/Lap.cpp': '#include "ai/CarAI.hpp"\n#include "data/TrackData.hpp"\n#include "Lap.hpp"\n',
    'src/app/main.cpp': '#include "content/Recipe.hpp"\n#include "platform/backends/sdl/Window.hpp"\n',
    'tests/platform/physics/bullet/WorldTest.cpp': '#include <btBulletDynamicsCommon.h>\n#include "support/Fixture.hpp"\n',
}

PLANTED = [
    # file, line, what the report must say
    ('src/platform/scene/Engine.cpp', '#include "platform/input/Input.hpp"', 'scene may not include input'),
    ('src/platform/audio/Audio.cpp', '#include "platform/animation/Tween.hpp"', 'audio may not include animation'),
    ('src/platform/ui/Text.cpp', '#include "platform/backends/gl/Gl.hpp"', 'only the application and backends'),
    ('src/platform/render/Mesh.cpp', '#include "race/Lap.hpp"', 'engine code includes game code'),
    ('src/platform/system/Display.cpp', '#include <SDL.h>', 'only platform/backends/sdl'),
    ('src/platform/ui/Font.cpp', '#include <nlohmann/json.hpp>', 'only platform/core'),
    ('src/race/Lap.cpp', '#include <glm/gtc/matrix_transform.hpp>', 'only platform/core/Math'),
    ('src/vehicle/Car.cpp', '#include "platform/backends/sdl/Window.hpp"', 'only the application and backends'),
    ('src/ai/CarAI.cpp', '#include "content/TrackFile.hpp"', 'ai may not include content'),
    ('src/data/Car.hpp', '#include "vehicle/Car.hpp"', 'game data types include only'),
    ('tests/platform/core/MathTest.cpp', '#include "platform/scene/Scene.hpp"', 'core may not include scene'),
]


def check(files):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = pathlib.Path(root, rel)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_includes.main(root)
        return status, out.getvalue()


class IncludeCheckTest(unittest.TestCase):
    def test_a_tree_that_follows_the_layers_passes(self):
        status, out = check(CLEAN)
        self.assertEqual(status, 0, out)

    def test_each_planted_include_fails_the_check_and_is_named(self):
        for rel, line, message in PLANTED:
            with self.subTest(file=rel, include=line):
                status, out = check({**CLEAN, rel: line + '\n'})
                self.assertEqual(status, 1, out)
                self.assertIn(rel, out)
                self.assertIn(message, out)


if __name__ == '__main__':
    unittest.main()
