#!/usr/bin/python3
"""Every output em5-cli gives programs, of the sample and of damaged images,
valid under its JSON Schema (dist/schema) with Debian's python3-jsonschema;
the schemas as tools/write_schemas.py writes them; and every member they
name one of the vocabulary (src/screens/vocabulary.h) of its type, every
member of the vocabulary named by some schema.

  schema_test.py EM5_CLI SCHEMA_FOLDER WRITE_SCHEMAS VOCABULARY
"""

import json
import os
import re
import pathlib
import subprocess
import sys
import tempfile
import unittest

import jsonschema

CLI, SCHEMAS, WRITER, VOCABULARY = sys.argv[1:5]
del sys.argv[1:5]

# The records of a listing of the whole ring written by one description:
# one in this many is validated, the ring's ends and its invalid frames
# among them.
EVERY_NTH_FRAME = 50


def run(*arguments, exit_codes=(0,)):
    done = subprocess.run([CLI, *arguments], capture_output=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
    if done.returncode not in exit_codes:
        raise AssertionError(f"em5-cli {' '.join(arguments)}: exit {done.returncode}: {done.stderr.decode()}")
    return done.stdout


def validator(name):
    schema = json.loads((pathlib.Path(SCHEMAS) / (name + ".schema.json")).read_text(encoding="utf-8"))
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


# The JSON types a member of each type of the vocabulary may have; a date
# and a time are ISO texts.
JSON_TYPES = {"Integer": {"integer"}, "Number": {"number"}, "Boolean": {"boolean"}, "String": {"string"},
              "Date": {"string"}, "DateTime": {"string"}, "Array": {"array"}, "Object": {"object"}}
JSON_TYPE_OF_VALUE = {bool: "boolean", int: "integer", float: "number", str: "string"}


def vocabulary():
    """The vocabulary's members as {name: type}, read from its table."""
    text = pathlib.Path(VOCABULARY).read_text(encoding="utf-8")
    return dict(re.findall(r'Member\{"(\w+)", Type::(\w+),', text))


def json_types(schema):
    """The JSON types a member's schema lets it have, null aside."""
    if "const" in schema:
        return {JSON_TYPE_OF_VALUE[type(schema["const"])]}
    if "enum" in schema:
        return {JSON_TYPE_OF_VALUE[type(value)] for value in schema["enum"] if value is not None}
    kind = schema["type"]
    return ({kind} if isinstance(kind, str) else set(kind)) - {"null"}


def members(schema):
    """Every (name, schema) of an object's properties anywhere in a schema."""
    if not isinstance(schema, dict):
        return
    for name, member in schema.get("properties", {}).items():
        yield name, member
        yield from members(member)
    for key in ("items", "additionalProperties"):
        yield from members(schema.get(key))
    for choice in schema.get("oneOf", []):
        yield from members(choice)


class SchemaTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        folder = pathlib.Path(cls.folder.name)
        cls.images = {
            "archive": folder / "archive.bin",
            "raw": folder / "raw.bin",
            "damaged records": folder / "records.bin",
            "damaged frames": folder / "frames.bin",
            "damaged sum": folder / "sum.bin",
        }
        run("sample", "--archive", "-o", str(cls.images["archive"]))
        run("sample", "-o", str(cls.images["raw"]))
        run("sample", "--archive", "--damage", "crane,limiter,counters,overloads", "-o", str(cls.images["damaged records"]))
        run("sample", "--archive", "--damage", "frames,pointers", "-o", str(cls.images["damaged frames"]))
        run("sample", "--archive", "--damage", "sum", "-o", str(cls.images["damaged sum"]))
        cls.short = folder / "short.bin"
        cls.short.write_bytes(b"notes\n")
        cls.fleet = folder / "fleet"
        run("sample", "--fleet", "4", "--readings", "2", "-o", str(cls.fleet))
        for name in ("records.bin", "sum.bin"):
            (cls.fleet / name).write_bytes((folder / name).read_bytes())
        cls.index = folder / "index.sqlite"

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def valid(self, name, document, what):
        errors = sorted(validator(name).iter_errors(document), key=lambda error: list(error.path))
        self.assertFalse(errors, f"{what} under {name}: {errors[0].message if errors else ''}")

    def valid_lines(self, name, output, what, every=1):
        check = validator(name)
        lines = output.decode("utf-8").splitlines()
        self.assertTrue(lines or what.startswith("search"), what)
        for number, line in enumerate(lines):
            if number % every and number + 1 != len(lines):
                continue
            errors = list(check.iter_errors(json.loads(line)))
            self.assertFalse(errors, f"{what}, line {number + 1}: {errors[0].message if errors else ''}")

    def test_the_schemas_are_as_written(self):
        self.assertEqual(subprocess.run([sys.executable, WRITER, "--check", SCHEMAS]).returncode, 0)

    def test_the_schemas_speak_the_vocabulary(self):
        known = vocabulary()
        self.assertGreater(len(known), 100)
        named = set()
        for path in sorted(pathlib.Path(SCHEMAS).glob("*.schema.json")):
            for name, member in members(json.loads(path.read_text(encoding="utf-8"))):
                base = name.removesuffix("Raw") if name.endswith("Raw") and name not in known else name
                with self.subTest(schema=path.name, member=name):
                    self.assertTrue(base in known, f"{base}: not in the vocabulary")
                    expected = {"string"} if base != name else JSON_TYPES[known[base]]
                    if base != name:
                        self.assertIn(known[base], ("Date", "DateTime"), "a raw text beside a date or a time")
                    self.assertEqual(json_types(member), expected)
                named.add(base)
        self.assertEqual(sorted(set(known) - named), [], "members of the vocabulary no schema names")

    def test_every_listing_of_every_image(self):
        for image, path in self.images.items():
            judged = (0, 1)
            with self.subTest(image=image):
                self.valid("summary", json.loads(run("summary", "--json", str(path), exit_codes=judged)), image)
                self.valid("frames", json.loads(run("frames", "--json", "--from", "262000", str(path))), image)
                self.valid_lines("frames.jsonl", run("frames", "--jsonl", str(path)), image, EVERY_NTH_FRAME)
                self.valid("overloads", json.loads(run("overloads", "--json", str(path))), image)
                self.valid_lines("overloads.jsonl", run("overloads", "--jsonl", str(path)), image)
                self.valid("cycles", json.loads(run("cycles", "--json", str(path))), image)
                self.valid_lines("cycles.jsonl", run("cycles", "--jsonl", str(path)), image)
                self.valid("remarks", json.loads(run("remarks", "--json", str(path))), image)
                self.valid_lines("remarks.jsonl", run("remarks", "--jsonl", str(path)), image)
                for kind in ("loadAbove110", "loadFrom120", "powerOn", "dangerousVoltage", "setupMode"):
                    self.valid("search", json.loads(run("search", "--kind", kind, "--json", str(path))), image)
                    self.valid_lines("search.jsonl", run("search", "--kind", kind, "--jsonl", str(path)),
                                     "search " + image)

    def test_verdicts_of_every_kind_of_file(self):
        files = [str(path) for path in self.images.values()] + [str(self.short), str(self.short) + ".missing"]
        self.valid("verify", json.loads(run("verify", "--json", *files, exit_codes=(2,))), "verify")

    def test_the_fleet_and_its_cranes(self):
        common = ("fleet", "--index", str(self.index), str(self.fleet))
        self.valid("fleet", json.loads(run(*common, "--json", exit_codes=(1,))), "fleet")
        self.valid_lines("fleet.jsonl", run(*common, "--jsonl", exit_codes=(1,)), "fleet")
        self.valid("fleet-by-crane", json.loads(run(*common, "--by-crane", "--json", exit_codes=(1,))), "by crane")
        self.valid_lines("fleet-by-crane.jsonl", run(*common, "--by-crane", "--jsonl", exit_codes=(1,)), "by crane")

    def test_a_record_outside_the_schema_is_refused(self):
        # The schemas refuse what they do not name: a member added to an
        # output fails this test until its schema and the vocabulary have it.
        line = json.loads(run("cycles", "--jsonl", str(self.images["archive"])).splitlines()[0])
        self.assertTrue(validator("cycles.jsonl").is_valid(line))
        self.assertFalse(validator("cycles.jsonl").is_valid(dict(line, extra=1)))
        self.assertFalse(validator("cycles.jsonl").is_valid({k: v for k, v in line.items() if k != "start"}))


if __name__ == "__main__":
    unittest.main()
