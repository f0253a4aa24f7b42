"""Definitions from a folder or from kvdb's JSON, changed record by record,
and the labels a game's tables leave unbound."""

import json
import warnings

import pytest

import kvn


def test_the_sample_round_trips_through_json(sample):
    document = sample.document()
    rebuilt = kvn.Definitions.from_json(document)
    assert rebuilt.document() == document
    assert kvn.Definitions.from_json(json.dumps(document)).document() == document


def test_a_changed_record_reaches_the_world_and_not_the_original(sample):
    original = sample.record("kvact.db", 7)
    changed = kvn.Definitions.sample()
    changed.change("kvact.db", 7, VERB="Slay")
    assert changed.record("kvact.db", 7)["VERB"] == "Slay"
    assert sample.record("kvact.db", 7) == original
    assert changed.folder != sample.folder
    with kvn.World(changed, clock=1000) as world:
        world.load(kvn.sample_world("village"))
        world.run(40)
        assert any("Slay" in line for line in world.transcript)


@pytest.mark.parametrize("call,error,text", [
    (lambda d: d.change("kvact.db", 7, NOSUCHFIELD=1), ValueError, "NOSUCHFIELD"),
    (lambda d: d.change("kvact.db", 7, DIFFICULTY=100000), ValueError, "DIFFICULTY"),
    (lambda d: d.record("kvact.db", 999), KeyError, "999"),
    (lambda d: d.record("nothing.db", 1), ValueError, "table"),
    (lambda d: d.record("kvact.db", "7"), TypeError, "id"),
])
def test_bad_changes_are_refused_and_change_nothing(sample, call, error, text):
    before = sample.document()
    with pytest.raises(error, match=text):
        call(sample)
    assert sample.document() == before


def test_a_folder_without_tables_is_refused(tmp_path):
    with pytest.raises(FileNotFoundError, match="kvgoals.db"):
        kvn.Definitions.load(tmp_path)
    with pytest.raises(TypeError, match="folder"):
        kvn.Definitions.load(3)


def test_unbound_labels_are_reported_not_silently_defaulted(sample):
    document = sample.document()
    for record in document["kvact.db"]:
        if record["ACTIONID"] == 7:
            record["FUNCTIONLABEL"] = "NoSuchFunction"
    tables = kvn.Definitions.from_json(document)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        with kvn.World(tables) as world:
            unbound = [p for p in world.binding_problems if p["action"] == 7]
    assert unbound and unbound[0]["label"] == "NoSuchFunction"
    assert any(issubclass(w.category, kvn.KvnWarning) and "NoSuchFunction" in str(w.message)
               for w in caught)
