"""kvn: the behaviour engine's world from Python.

A :class:`World` is the world of kvn's debugger: characters with their
personalities, attitudes and items, who look at one another, choose plans and
act, one turn at a time, through the debugger's thirteen interactions. Its
definitions (goals, actions, strategies, calling modules and mind sets) come
from a :class:`Definitions` folder::

    import kvn
    world = kvn.World(kvn.Definitions.sample(), clock=1000, answers="random", seed=2)
    world.load(kvn.sample_world("village"))
    world.run(200)
    print("\\n".join(world.transcript))

Every game is reproducible from its clock and answers: a new World starts as
the first game of the process (no characters, no history, identifiers from
the start), so a process may play many games in turn. One World is open at a
time; opening another closes the one before.
"""

from __future__ import annotations

import json
import os
import shutil
import tempfile
import warnings
from dataclasses import dataclass
from pathlib import Path
from typing import Any, Callable, Dict, Iterable, List, Mapping, Optional, Sequence, Tuple, Union

from . import _kvn
from ._locations import SAMPLE_FOLDER, SAMPLE_RELATIVE

__all__ = [
    "Decision",
    "Definitions",
    "Item",
    "KvnWarning",
    "World",
    "register_action",
    "sample_folder",
    "sample_world",
    "unregister_action",
]

Decision = _kvn.Decision

_TABLES = ("kvparam.db", "kvgoals.db", "kvact.db", "kvstr.db", "kvminds.db")
_REQUIRED_TABLES = ("kvgoals.db", "kvact.db", "kvstr.db")
_ITEM_TYPES = {"misc": 0, "weapon": 1, "armor": 2, "garment": 3, "reagent": 4}
_ANSWERS = ("yes", "no", "random")
_SCORE_RANGE = (-100, 100)
_USER_RANGE = (-32768, 32767)
_LONGEST_NAME = 24
_LONGEST_DESCRIPTION = 50

PathLike = Union[str, "os.PathLike[str]"]


class KvnWarning(UserWarning):
    """Something about the definitions a game should know: an action bound to no function."""


def sample_folder() -> Path:
    """The folder of the sample game's definition tables and worlds."""
    if SAMPLE_FOLDER:
        return Path(SAMPLE_FOLDER)
    return (Path(__file__).resolve().parent / SAMPLE_RELATIVE).resolve()


def sample_world(name: str) -> Path:
    """The characters file of a sample world ("village" or "market")."""
    _check_type("name", name, str)
    path = sample_folder() / f"{name}.kvn"
    if not path.is_file():
        raise ValueError(f"name: the sample game has no world {name!r}")
    return path


def _check_type(argument: str, value: Any, kind: Any) -> None:
    if isinstance(value, bool) and kind is not bool:
        raise TypeError(f"{argument} must be {getattr(kind, '__name__', kind)}, not bool")
    if not isinstance(value, kind):
        wanted = getattr(kind, "__name__", None) or " or ".join(k.__name__ for k in kind)
        raise TypeError(f"{argument} must be {wanted}, not {type(value).__name__}")


def _check_int(argument: str, value: Any, low: int, high: int) -> int:
    _check_type(argument, value, int)
    if not low <= value <= high:
        raise ValueError(f"{argument} must lie in {low}..{high}, not {value}")
    return value


class Definitions:
    """The five definition tables a World plays by, in one folder.

    ``Definitions.load(folder)`` takes tables as they are; ``from_json`` builds
    them from the JSON document that ``kvdb export`` writes and ``kvdb import``
    reads. :meth:`change` edits a record: the tables are then rewritten in a
    folder of the object's own, never in the folder they were loaded from.
    """

    def __init__(self, folder: PathLike) -> None:
        self._folder = Path(folder)
        self._own: Optional[tempfile.TemporaryDirectory] = None
        missing = [t for t in _REQUIRED_TABLES if not (self._folder / t).is_file()]
        if missing:
            raise FileNotFoundError(f"{self._folder}: no {', '.join(missing)}")

    @classmethod
    def load(cls, folder: PathLike) -> "Definitions":
        """The tables in ``folder`` (kvgoals.db, kvact.db and kvstr.db at least)."""
        _check_type("folder", folder, (str, os.PathLike))
        return cls(folder)

    @classmethod
    def sample(cls) -> "Definitions":
        """The sample game's tables."""
        return cls(sample_folder())

    @classmethod
    def from_json(cls, document: Union[Mapping[str, Any], str, PathLike]) -> "Definitions":
        """Tables built from a kvdb JSON document: a dict, its text, or a file holding it."""
        if isinstance(document, Mapping):
            text = json.dumps(document)
        elif isinstance(document, os.PathLike) or (
            isinstance(document, str) and not document.lstrip().startswith("{")
        ):
            text = Path(document).read_text(encoding="latin-1")
        elif isinstance(document, str):
            text = document
        else:
            raise TypeError(f"document must be a dict, a JSON text or a path, not {type(document).__name__}")
        own = tempfile.TemporaryDirectory(prefix="kvn-definitions-")
        _import(text, Path(own.name))
        made = cls(own.name)
        made._own = own
        return made

    @property
    def folder(self) -> Path:
        """The folder the tables are read from."""
        return self._folder

    def document(self) -> Dict[str, Any]:
        """The tables as the JSON document kvdb writes (a new dict at every call)."""
        return json.loads(_kvn.export_tables(str(self._folder)))

    def record(self, table: str, id: int) -> Dict[str, Any]:
        """The live record of ``table`` (a file name such as "kvact.db") with this identifier."""
        return dict(self._find(self.document(), table, id))

    def change(self, table: str, id: int, **fields: Any) -> None:
        """Sets fields of a record (by their kvdb names, e.g. ``DIFFICULTY=5``).

        The whole document is checked as ``kvdb import`` checks it before
        anything is written; a refused change leaves the tables as they were.
        """
        document = self.document()
        record = self._find(document, table, id)
        for name, value in fields.items():
            if name not in record:
                raise ValueError(f"{name}: {table} records have no such field")
            record[name] = value
        if self._own is None:
            own = tempfile.TemporaryDirectory(prefix="kvn-definitions-")
            for name in _TABLES:
                if (self._folder / name).is_file():
                    shutil.copy2(self._folder / name, own.name)
            self._own, self._folder = own, Path(own.name)
        _import(json.dumps(document), self._folder)

    @staticmethod
    def _find(document: Dict[str, Any], table: str, id: int) -> Dict[str, Any]:
        _check_type("table", table, str)
        _check_type("id", id, int)
        if table not in document:
            raise ValueError(f"table must be one of {', '.join(_TABLES)}, not {table!r}")
        records = document[table] or []
        key = {"kvparam.db": "PARID", "kvgoals.db": "ITSELF", "kvact.db": "ACTIONID",
               "kvstr.db": "STRATEGYID", "kvminds.db": "MINDID"}[table]
        for record in reversed(records):
            if record.get(key) == id and not record.get("ISDELETED"):
                return record
        raise KeyError(f"{table} has no record {id}")

    def __repr__(self) -> str:
        return f"kvn.Definitions({str(self._folder)!r})"


def _import(text: str, folder: Path) -> None:
    with tempfile.NamedTemporaryFile("w", suffix=".json", encoding="latin-1", delete=False) as f:
        f.write(text)
        name = f.name
    try:
        _kvn.import_tables(name, str(folder))
    finally:
        os.unlink(name)


@dataclass(frozen=True)
class Item:
    """A possession as the debugger's item form takes it."""

    description: str
    price: int = 100
    meanness: int = 9
    beauty: int = 9
    personality: int = 9
    type: str = "misc"

    def _fields(self, argument: str) -> Tuple[str, int, int, int, int, int]:
        _check_type(f"{argument}.description", self.description, str)
        if len(self.description) > _LONGEST_DESCRIPTION:
            raise ValueError(f"{argument}.description is longer than {_LONGEST_DESCRIPTION} characters")
        _check_int(f"{argument}.price", self.price, 0, 65535)
        for name in ("meanness", "beauty", "personality"):
            _check_int(f"{argument}.{name}", getattr(self, name), *_SCORE_RANGE)
        if self.type not in _ITEM_TYPES:
            raise ValueError(f"{argument}.type must be one of {', '.join(_ITEM_TYPES)}, not {self.type!r}")
        return (self.description, self.price, self.meanness, self.beauty, self.personality,
                _ITEM_TYPES[self.type])


ActionFunction = Callable[[Dict[str, Any]], bool]


def register_action(label: str, function: ActionFunction) -> None:
    """Carries out every action of this function label with ``function``.

    The function receives the step as a dict (actor, actor_name, action,
    action_name, objective, objective_name, item, group) and returns True
    when the deed succeeded. A label binds when a World loads its
    definitions, in place of the world's own interaction of that label;
    registering a label again replaces its function at once. An exception
    it raises makes the step fail and is raised from the World's call.
    """
    _check_type("label", label, str)
    if not callable(function):
        raise TypeError(f"function must be callable, not {type(function).__name__}")
    _kvn.register_action(label, function)


def unregister_action(label: str) -> bool:
    """Withdraws a function registered under the label; whether there was one."""
    _check_type("label", label, str)
    return _kvn.unregister_action(label)


Question = Callable[[str, str], bool]


class World:
    """The debugger's world: characters, their turns and the characters file.

    ``answers`` says how the questions the interactions ask are answered
    ("yes", "no", or "random" drawn from ``seed``), unless ``ask`` is given:
    a function of the question and its caption that returns True for yes.
    ``clock`` fixes the clock the engine's random numbers come from, so that
    a game replays exactly; a World with the same clock, answers and seed
    tells the same transcript as ``kvtest --console --clock C --answers A
    --seed S``. ``on_line`` receives each line of the transcript as it comes.
    """

    def __init__(
        self,
        definitions: Definitions,
        *,
        clock: Optional[int] = None,
        answers: str = "yes",
        seed: int = 0,
        ask: Optional[Question] = None,
        on_line: Optional[Callable[[str], Any]] = None,
        keep_decisions: bool = True,
    ) -> None:
        _check_type("definitions", definitions, Definitions)
        if clock is not None:
            _check_int("clock", clock, -(2**63), 2**63 - 1)
        _check_type("answers", answers, str)
        if answers not in _ANSWERS:
            raise ValueError(f"answers must be one of {', '.join(_ANSWERS)}, not {answers!r}")
        _check_int("seed", seed, 0, 2**64 - 1)
        if ask is not None and not callable(ask):
            raise TypeError(f"ask must be callable, not {type(ask).__name__}")
        if on_line is not None and not callable(on_line):
            raise TypeError(f"on_line must be callable, not {type(on_line).__name__}")
        _check_type("keep_decisions", keep_decisions, bool)
        self.definitions = definitions
        self._world = _kvn.World(str(definitions.folder), clock, answers, seed, ask, on_line,
                                 keep_decisions)
        unbound = [p for p in self.binding_problems if p["action"] != 0]
        if unbound:
            names = ", ".join(f"{p['action']} ({p['label'] or 'no label'})" for p in unbound)
            warnings.warn(f"actions bound to no function: {names}", KvnWarning, stacklevel=2)

    def close(self) -> None:
        """Ends the game: the world and the engine's definitions are released."""
        self._world.close()

    def __enter__(self) -> "World":
        return self

    def __exit__(self, *exc: object) -> None:
        self.close()

    @property
    def is_open(self) -> bool:
        """False once closed, or once another World was opened."""
        return self._world.is_open

    @property
    def binding_problems(self) -> List[Dict[str, Any]]:
        """What loading the definitions could not bind: actions (``action``
        not 0) left without a function, and calling modules not loaded."""
        return _kvn.binding_problems()

    def add_character(
        self,
        name: str = "",
        *,
        wickedness: int = 0,
        anarchy: int = 0,
        mind_set: Optional[int] = None,
        meanness: int = 9,
        seemed_meanness: Optional[int] = None,
        beauty: int = 9,
        intelligence: int = 9,
        seemed_intelligence: Optional[int] = None,
        courage: int = 9,
        cash: float = 0.0,
        user: Sequence[int] = (0, 0, 0),
        user_controlled: bool = False,
        items: Iterable[Item] = (),
    ) -> int:
        """Adds a character as the debugger's character sheet makes one and
        returns its id. Scores lie in -100..100 (good -100 to evil 100 for
        ``wickedness``, lawful to chaotic for ``anarchy``); a seemed score not
        given is the true one; ``name`` empty draws a default name; ``cash``
        becomes a money item. ``mind_set`` names a mind set of the
        definitions in place of the alignment."""
        _check_type("name", name, str)
        if len(name) > _LONGEST_NAME:
            raise ValueError(f"name is longer than {_LONGEST_NAME} characters")
        scores = {"wickedness": wickedness, "anarchy": anarchy, "meanness": meanness,
                  "beauty": beauty, "intelligence": intelligence, "courage": courage}
        for argument, value in scores.items():
            _check_int(argument, value, *_SCORE_RANGE)
        seemed_meanness = meanness if seemed_meanness is None else seemed_meanness
        seemed_intelligence = intelligence if seemed_intelligence is None else seemed_intelligence
        _check_int("seemed_meanness", seemed_meanness, *_SCORE_RANGE)
        _check_int("seemed_intelligence", seemed_intelligence, *_SCORE_RANGE)
        if mind_set is not None:
            _check_int("mind_set", mind_set, 1, 65525)
        _check_type("cash", cash, (int, float))
        if not 0 <= cash <= 1e9:
            raise ValueError(f"cash must lie in 0..1000000000, not {cash}")
        user = tuple(user)
        if len(user) != 3:
            raise ValueError(f"user must hold 3 scores, not {len(user)}")
        for i, value in enumerate(user):
            _check_int(f"user[{i}]", value, *_USER_RANGE)
        _check_type("user_controlled", user_controlled, bool)
        item_fields = []
        for i, item in enumerate(items):
            if not isinstance(item, Item):
                raise TypeError(f"items[{i}] must be kvn.Item, not {type(item).__name__}")
            item_fields.append(item._fields(f"items[{i}]"))
        return self._world.add_character(
            name, wickedness, anarchy, mind_set or 0, meanness, seemed_meanness, beauty,
            intelligence, seemed_intelligence, courage, float(cash), list(user), user_controlled,
            item_fields)

    def set_attitude(self, of: int, toward: int, value: int) -> None:
        """Sets the attitude of character ``of`` toward character ``toward``
        (-100 hostile .. 100 loving; the engine keeps it within -99..99)."""
        _check_int("of", of, 0, 65535)
        _check_int("toward", toward, 0, 65535)
        _check_int("value", value, *_SCORE_RANGE)
        self._world.set_attitude(of, toward, value)

    def run(self, turns: int = 1) -> None:
        """Plays turns: a scan when it is time, then everyone acts."""
        _check_int("turns", turns, 0, 1000000)
        self._world.run(turns)

    def turn(self) -> None:
        """Plays one turn."""
        self._world.run(1)

    @property
    def characters(self) -> List[Dict[str, Any]]:
        """Every character's state, in acting order (see :meth:`character`)."""
        return self._world.characters()

    def character(self, id: int) -> Dict[str, Any]:
        """A character's state: id, name, alignment, cash, alive, conscious,
        scores, items, attitudes (by id), plan (goal, strategy, objective,
        step, steps, next_action, next_target), plan_name, next_step, target,
        importance, failures, last_thought, state and gang."""
        _check_int("id", id, 0, 65535)
        return self._world.character(id)

    def save(self, path: PathLike) -> None:
        """Writes the characters file; a failed save leaves the file as it was."""
        _check_type("path", path, (str, os.PathLike))
        self._world.save(os.fspath(path))

    def load(self, path: PathLike) -> None:
        """Replaces the world by a characters file's (printing each sheet);
        a file that cannot be loaded leaves the world as it was."""
        _check_type("path", path, (str, os.PathLike))
        self._world.load(os.fspath(path))

    def print_line(self, text: str) -> None:
        """Adds a line to the transcript (an action function's report)."""
        _check_type("text", text, str)
        self._world.print_line(text)

    @property
    def event_counter(self) -> int:
        """The turn the next turn's header shows."""
        return self._world.event_counter

    @property
    def transcript(self) -> List[str]:
        """Every line told so far, as ``kvtest --console`` writes them."""
        return self._world.transcript

    def clear_transcript(self) -> None:
        self._world.clear_transcript()

    def decisions(self) -> List[Decision]:
        """Every decision the engine took in this game, oldest first."""
        return self._world.decisions()

    def trace(self) -> List[Dict[str, Any]]:
        """The decisions as the decision trace's objects (docs/trace.md)."""
        return [json.loads(line) for line in self._world.trace_lines()]

    def clear_decisions(self) -> None:
        """Forgets the decisions kept so far."""
        self._world.clear_decisions()
