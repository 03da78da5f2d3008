#!/usr/bin/env python3
"""Fails when an include points up the layers or reaches a library from the wrong place.

Engine layers, lowest first (peers of one rank may not include each other):
  core < scene < physics, input, audio, animation, system < ui < render < ads < backends
Game code sits above the engine: data < the game folders < content < app. Game code never
includes a backend (only app builds the devices) nor a third-party header.

Tests follow the engine layer they mirror; tests of game code may also assemble scenes from
content/, and tests and benchmarks may include the libraries they probe.

Usage: check_includes.py ROOT   (ROOT holds src/, and optionally tests/ and bench/)
"""
import pathlib
import re
import sys

ENGINE = {'core': 0, 'scene': 1, 'physics': 2, 'input': 2, 'audio': 2, 'animation': 2,
          'system': 2, 'ui': 3, 'render': 4, 'ads': 5, 'backends': 6}
GAME_DATA, GAME, CONTENT, APP = 10, 11, 12, 13

# Library header -> the only engine folders that may include it.
LIBRARIES = [
    (re.compile(r'^(SDL[^/]*\.h|SDL2/)'), ('backends/sdl',)),
    (re.compile(r'^(epoxy/|GL/)'), ('backends/gl',)),
    (re.compile(r'^(bt[A-Za-z]*\.h|BulletCollision/|BulletDynamics/|LinearMath/)'), ('physics/bullet',)),
    (re.compile(r'^sqlite3\.h'), ('system',)),
    (re.compile(r'^nlohmann/'), ('core',)),
    (re.compile(r'^glm/'), ('core/Math', 'backends/gl')),
    (re.compile(r'^(stb/|stb_)'), ('ui/Font', 'render/Screenshot')),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def place(rel):
    """(rank, engine layer or None, path below src/) of a path below src/."""
    parts = rel.split('/')
    if parts[0] == 'platform' and len(parts) > 2:
        return ENGINE[parts[1]], parts[1], '/'.join(parts[1:])
    if parts[0] == 'data':
        return GAME_DATA, None, rel
    if parts[0] == 'content':
        return CONTENT, None, rel
    if parts[0] == 'app':
        return APP, None, rel
    return GAME, None, rel


def check_file(path, rel, strict_libraries, strict_game):
    """Problems of one file; `rel` is where it sits (or what it mirrors) below src/."""
    rank, layer, below = place(rel)
    problems = []
    for quote, target in INCLUDE.findall(path.read_text(errors='replace')):
        if quote == '"' and '/' not in target:
            continue  # a neighbour in the same folder
        if quote == '"':
            if target.startswith('platform/') and target.count('/') >= 2:
                t_rank, t_layer, _ = place(target)
                if t_layer == 'backends' and rank < APP and layer != 'backends':
                    problems.append(f'{target}: only the application and backends reach a backend')
                elif layer is not None and t_layer != layer and t_rank >= rank:
                    problems.append(f'{target}: {layer} may not include {t_layer}')
            elif layer is not None and not target.startswith(('platform/', 'support/')):
                problems.append(f'{target}: engine code includes game code')
            elif strict_game and layer is None:
                t_rank, _, _ = place(target)
                if rank == GAME_DATA and target.split('/')[0] != 'data':
                    problems.append(f'{target}: game data types include only the engine and each other')
                elif rank < t_rank and t_rank in (CONTENT, APP):
                    problems.append(f'{target}: {rel.split("/")[0]} may not include {target.split("/")[0]}')
        elif strict_libraries:
            for pattern, allowed in LIBRARIES:
                if pattern.match(target) and not any(below.startswith(a) for a in allowed):
                    where = ', '.join(allowed)
                    problems.append(f'<{target}>: only platform/{where} include this library')
    return problems


def main(root):
    root = pathlib.Path(root)
    failures = 0
    for top in ('src', 'tests', 'bench'):
        for path in sorted((root / top).rglob('*')):
            if path.suffix not in ('.hpp', '.cpp', '.h'):
                continue
            rel = path.relative_to(root / top).as_posix()
            if top == 'bench' or rel.startswith(('sim/', 'support/')):
                rel = 'app/' + rel  # whole-game tests and benchmarks sit with the application
            for problem in check_file(path, rel, strict_libraries=(top == 'src'), strict_game=(top == 'src')):
                print(f'{path.relative_to(root)}: {problem}')
                failures += 1
    print(f'{failures} include(s) against the layers' if failures else 'includes follow the layers')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else '.'))
