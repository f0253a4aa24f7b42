"""The examples under examples/python run as written, on a short game."""

import subprocess
import sys
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parents[2] / "examples" / "python"


@pytest.mark.parametrize("script,arguments,expected", [
    ("village.py", ["20"], "After 20 turns of the village:"),
    ("strategies.py", ["2", "20"], "Plans adopted in 2 games of 20 turns"),
])
def test_an_example_tells_its_story(script, arguments, expected):
    run = subprocess.run([sys.executable, str(EXAMPLES / script), *arguments],
                         capture_output=True, text=True, check=True)
    assert expected in run.stdout


def test_the_attitudes_are_drawn_as_a_png(tmp_path):
    pytest.importorskip("matplotlib")
    out = tmp_path / "attitudes.png"
    subprocess.run([sys.executable, str(EXAMPLES / "attitudes_plot.py"), str(out), "10"],
                   capture_output=True, text=True, check=True)
    assert out.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
