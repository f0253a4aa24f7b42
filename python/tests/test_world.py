"""The World as a Python game plays it: the same story as kvtest, characters
made and read, files, decisions, and bad input refused by name."""

import os
import subprocess

import pytest

import kvn


def console_transcript(bin_folder, *arguments):
    environment = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    run = subprocess.run([str(bin_folder / "kvtest"), "--console", *arguments],
                         capture_output=True, text=True, env=environment, check=True)
    return run.stdout.splitlines()


@pytest.mark.parametrize("world_name,answers,seed,clock,turns", [
    ("village", "random", 2, 1000, 40),
    ("village", "yes", 0, 77, 25),
    ("market", "no", 0, 5000, 25),
])
def test_a_world_tells_what_kvtest_tells(bin_folder, sample, world_name, answers, seed, clock,
                                         turns):
    path = kvn.sample_world(world_name)
    expected = console_transcript(bin_folder, "--load", str(path), "--turns", str(turns),
                                  "--answers", answers, "--seed", str(seed), "--clock", str(clock))
    with kvn.World(sample, clock=clock, answers=answers, seed=seed) as world:
        world.load(path)
        world.run(turns)
        assert world.transcript == expected


def test_games_in_turn_replay_from_their_seed_and_clock(sample):
    def play():
        with kvn.World(sample, clock=3000, answers="random", seed=9) as world:
            world.load(kvn.sample_world("village"))
            world.run(30)
            return world.transcript, [d.trace_line() for d in world.decisions()]

    first, second = play(), play()
    assert first == second
    assert len(first[1]) > 100


def test_characters_are_made_read_and_act(world):
    knight = world.add_character("Aldo", wickedness=-75, anarchy=-75, cash=250,
                                 items=[kvn.Item("sword", price=300, meanness=40, type="weapon")])
    brute = world.add_character("Brak", wickedness=75, anarchy=75, meanness=60, intelligence=9,
                                courage=20)
    world.set_attitude(brute, knight, -80)
    state = world.character(brute)
    assert state["name"] == "Brak" and state["attitudes"][knight] == -80
    assert state["scores"]["meanness"] == 60 and state["scores"]["seemed_meanness"] == 60
    aldo = world.character(knight)
    assert {item["description"] for item in aldo["items"]} == {"sword", "money"}
    assert aldo["cash"] == 250
    world.run(1)
    thinker = world.character(brute)
    assert thinker["last_thought"]
    assert thinker["plan"]["goal"] != 0 or thinker["plan_name"] == ""
    assert [c["id"] for c in world.characters] == [knight, brute]


def test_a_saved_world_comes_back(world, tmp_path):
    world.load(kvn.sample_world("village"))
    world.run(5)
    before = world.characters
    path = tmp_path / "saved.kvn"
    world.save(path)
    world.run(3)
    world.load(path)
    assert world.characters == before
    with pytest.raises(OSError):
        world.load(tmp_path / "missing.kvn")
    (tmp_path / "broken.kvn").write_bytes(b"\x05\x00\x00\x00\x10")
    with pytest.raises(ValueError, match="broken.kvn"):
        world.load(tmp_path / "broken.kvn")
    assert world.characters == before


def test_decisions_and_trace(world):
    world.load(kvn.sample_world("village"))
    world.run(3)
    decisions = world.decisions()
    kinds = {d.kind for d in decisions}
    assert {"scan_begin", "scan_end", "step"} <= kinds
    trace = world.trace()
    assert len(trace) == len(decisions)
    assert all(isinstance(line, dict) and "kind" in line for line in trace)
    scan = next(d for d in decisions if d.kind == "scan_begin")
    assert scan.agent_name and scan.phase == "scan"
    world.clear_decisions()
    assert world.decisions() == []


def test_answers_come_from_a_callback(sample):
    asked = []

    def ask(question, caption):
        asked.append((question, caption))
        return False

    with kvn.World(sample, clock=1000, ask=ask) as world:
        world.load(kvn.sample_world("village"))
        world.run(20)
        answered = [line for line in world.transcript if line.startswith("? [")]
    assert asked and len(answered) >= len(asked)
    assert all(line.endswith("-> No") for line in answered if not line.startswith("? [player"))


def test_a_python_action_function_carries_out_its_label(sample):
    steps = []

    def kill(step):
        steps.append(step)
        return False  # nobody dies here

    kvn.register_action("Attack", kill)
    try:
        with kvn.World(sample, clock=1000, answers="yes") as world:
            world.load(kvn.sample_world("village"))
            world.run(40)
    finally:
        assert kvn.unregister_action("Attack")
    assert steps and steps[0]["action_name"] == "Kill" and steps[0]["objective_name"]


def test_an_action_function_that_raises_is_raised_from_run(sample):
    def broken(step):
        raise RuntimeError("the game's own fault")

    kvn.register_action("Attack", broken)
    try:
        with kvn.World(sample, clock=1000) as world:
            world.load(kvn.sample_world("village"))
            with pytest.raises(RuntimeError, match="the game's own fault"):
                world.run(40)
    finally:
        kvn.unregister_action("Attack")


def test_opening_a_world_closes_the_one_before(sample):
    first = kvn.World(sample)
    second = kvn.World(sample)
    assert not first.is_open and second.is_open
    with pytest.raises(RuntimeError, match="another World"):
        first.run(1)
    second.close()


@pytest.mark.parametrize("call,error,argument", [
    (lambda w: w.add_character("A", meanness=101), ValueError, "meanness"),
    (lambda w: w.add_character("A", wickedness="evil"), TypeError, "wickedness"),
    (lambda w: w.add_character("A", courage=True), TypeError, "courage"),
    (lambda w: w.add_character("x" * 25), ValueError, "name"),
    (lambda w: w.add_character("A", user=(1, 2)), ValueError, "user"),
    (lambda w: w.add_character("A", mind_set=60000), ValueError, "mind_set"),
    (lambda w: w.add_character("A", items=["sword"]), TypeError, "items"),
    (lambda w: w.add_character("A", items=[kvn.Item("axe", type="club")]), ValueError,
     "items.0..type|items\\[0\\].type"),
    (lambda w: w.set_attitude(2, 4, -150), ValueError, "value"),
    (lambda w: w.set_attitude(2, 9999, 10), KeyError, "9999"),
    (lambda w: w.run(-1), ValueError, "turns"),
    (lambda w: w.run("3"), TypeError, "turns"),
    (lambda w: w.character(70000), ValueError, "id"),
    (lambda w: w.save(3), TypeError, "path"),
])
def test_bad_input_is_refused_by_name(world, call, error, argument):
    world.add_character("Someone")
    with pytest.raises(error, match=argument):
        call(world)


@pytest.mark.parametrize("arguments,error,argument", [
    ({"answers": "maybe"}, ValueError, "answers"),
    ({"seed": -1}, ValueError, "seed"),
    ({"clock": 1.5}, TypeError, "clock"),
    ({"ask": "yes"}, TypeError, "ask"),
])
def test_bad_world_arguments_are_refused_by_name(sample, arguments, error, argument):
    with pytest.raises(error, match=argument):
        kvn.World(sample, **arguments)
