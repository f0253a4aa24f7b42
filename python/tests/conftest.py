"""What the package's tests share: the build's programs and sample game."""

import os
from pathlib import Path

import pytest

import kvn


@pytest.fixture(scope="session")
def bin_folder() -> Path:
    return Path(os.environ["KVN_BIN"])


@pytest.fixture
def sample() -> kvn.Definitions:
    return kvn.Definitions.sample()


@pytest.fixture
def world(sample):
    with kvn.World(sample, clock=1000) as opened:
        yield opened
