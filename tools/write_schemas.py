#!/usr/bin/python3
"""The JSON Schemas (draft 2020-12) of em5-cli's outputs for programs, one
file per output named after it: COMMAND.schema.json for --json (one
document), COMMAND.jsonl.schema.json for one line of --jsonl. They are kept
in dist/schema and installed to /usr/share/em5/schema.

  tools/write_schemas.py FOLDER          writes them
  tools/write_schemas.py --check FOLDER  fails unless the folder holds them as written

Every member name is one of the vocabulary (src/screens/vocabulary.h); the
tests validate every output of the sample and of damaged images against
these schemas and check their names and types against the vocabulary.
"""

import json
import pathlib
import sys

BASE = "https://em5.dev/schema/"

ISO_DATE = r"^-?\d{4,}-\d{2}-\d{2}$"
ISO_TIME = r"^-?\d{4,}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$"
ISO_STAMP = r"^-?\d{4,}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{9}Z$"


def nullable(schema):
    kind = schema["type"]
    return dict(schema, type=[kind, "null"] if isinstance(kind, str) else kind + ["null"])


INTEGER = {"type": "integer"}
NUMBER = {"type": "number"}
BOOLEAN = {"type": "boolean"}
STRING = {"type": "string"}
TEXTS = {"type": "array", "items": STRING}


def dated(name, pattern):
    """A date member and its `Raw` companion: the ISO text, or null with the
    record's own text of a date the calendar does not have."""
    return {name: nullable({"type": "string", "pattern": pattern}), name + "Raw": nullable(STRING)}


def date(name):
    return dated(name, ISO_DATE)


def time(name):
    return dated(name, ISO_TIME)


def record(properties, description=None):
    schema = {"type": "object", "properties": properties, "required": list(properties),
              "additionalProperties": False}
    if description:
        schema = {"description": description, **schema}
    return schema


def array_of(items):
    return {"type": "array", "items": items}


FAILURE = record({
    "code": {"enum": ["crane-identification", "limiter-identification", "characteristic-number", "load-spectrum",
                      "power-on-time", "load-time", "total-mass", "current-day-mass", "previous-day-mass",
                      "mechanism-times", "image-sum", "size", "cannot-open", "cannot-create", "cannot-write"]},
    "where": record({
        "place": {"enum": ["both-copies", "image", "file"]},
        "offset": nullable(INTEGER),
        "file": nullable(STRING),
    }),
    "text": STRING,
    "reason": nullable(STRING),
    "cause": nullable(STRING),
}, "a failure: its stable code, where it lies, its message and why")
FAILURES = array_of(FAILURE)

FRAME = record({
    "index": INTEGER, "valid": {"const": True}, **time("time"),
    "boomAngleDeg": NUMBER, "boomLengthM": NUMBER, "radiusM": NUMBER, "loadSensorBar": NUMBER, "massT": NUMBER,
    "azimuthDeg": NUMBER, "windMps": NUMBER, "tempC": INTEGER, "modeTable": INTEGER, "reeving": INTEGER,
    "loadPercent": INTEGER, "voltageClass": INTEGER, "voltageText": nullable(STRING), "modeText": nullable(STRING),
    "setupMode": BOOLEAN, "modeSelection": BOOLEAN, "modeSelectionBit": BOOLEAN, "cycle": BOOLEAN,
    "statusBit6": BOOLEAN, "statusBit7": BOOLEAN, "outputs1": INTEGER, "outputs2": INTEGER, "levers": INTEGER,
    "inputs1": INTEGER, "inputs2": INTEGER, "message": INTEGER,
})
INVALID_RECORD = record({"index": INTEGER, "valid": {"const": False}},
                        "a record that failed its check: its number alone")
OVERLOAD = record({
    "index": INTEGER, "valid": {"const": True}, **date("date"), "loadPercent": INTEGER, "ratedLoadT": NUMBER,
    "radiusM": NUMBER, "modeTable": INTEGER,
})
CYCLE = record({
    "number": INTEGER, "firstFrame": INTEGER, "lastFrame": INTEGER, **time("start"), "durationSeconds": INTEGER,
    "peakLoadPercent": INTEGER, "peakMassT": NUMBER, "radiusAtPeakM": NUMBER, "modeTable": INTEGER,
})
LOAD_RANGE = record({"loadRange": STRING, "ringCycles": INTEGER, "recorderCycles": nullable(INTEGER)})
EPISODE = record({
    "rank": INTEGER, "kind": STRING, "kindText": STRING, "firstFrame": INTEGER, "lastFrame": INTEGER,
    **time("start"), **time("end"), "durationSeconds": INTEGER, "peakFrame": INTEGER,
    "loadPercent": nullable(INTEGER), "massT": nullable(NUMBER), "radiusM": nullable(NUMBER),
    "boomLengthM": nullable(NUMBER), "boomAngleDeg": nullable(NUMBER), "modeTable": nullable(INTEGER),
    "inCycle": BOOLEAN, "voltageClass": nullable(INTEGER), "voltageText": nullable(STRING),
    "invalidFrames": nullable(INTEGER), "setBackSeconds": nullable(INTEGER), "pauseSeconds": nullable(INTEGER),
})
REMARK_KIND = record({
    "kind": STRING, "kindText": STRING, "episodeCount": INTEGER, "totalDurationSeconds": INTEGER,
    "worst": nullable(STRING), **date("firstDate"), **date("lastDate"), "why": STRING,
})
HIT = record({"kind": STRING, "frame": INTEGER, **time("time")})
REMARK_KEYS = ["severeOverload", "setupLifting", "dangerousVoltage", "overload", "invalidFrames", "clockSetBack",
               "pauseInCycle"]
REMARK_COUNTS = {key + "Episodes": nullable(INTEGER) for key in REMARK_KEYS}
RESOURCE = record({"resourcePercent": nullable(NUMBER), "resourceYear": nullable(INTEGER)})
FORM = {"enum": ["raw", "archive", None]}


def day_mass():
    return nullable(record({**date("date"), "massT": NUMBER}))


VALUES = nullable(record({
    "crane": nullable(record({
        "craneModel": STRING, "craneSerial": INTEGER, "maker": STRING, "yearOfManufacture": INTEGER,
        "ratedCapacityT": NUMBER, "normativeGroup": STRING, **date("installationDate"),
        "commissioningOrganisation": STRING,
    })),
    "limiter": nullable(record({
        "limiterSerial": STRING, "softwareVersion": STRING, "programId": STRING, "recorderVersion": INTEGER,
        "maker": STRING,
    })),
    "operator": record({
        **date("readingDate"), "operatorName": STRING, "certificateNumber": STRING, "organisation": STRING,
        "registrationNumber": STRING, "owner": STRING, "commissioningOrganisation": STRING,
    }),
    "counters": record({
        "characteristicNumber": nullable(NUMBER),
        "cyclesByLoadRange": nullable({"type": "array", "items": INTEGER, "minItems": 15, "maxItems": 15}),
        "cycles": nullable(INTEGER), "overloads": nullable(INTEGER), "overloads110To125": nullable(INTEGER),
        "overloadsOver125": nullable(INTEGER), "powerOnSeconds": nullable(INTEGER), "loadSeconds": nullable(INTEGER),
        "totalMassT": nullable(NUMBER), "currentDay": day_mass(), "previousDay": day_mass(),
        "mechanismSeconds": nullable(record({"hoist": INTEGER, "boomAngle": INTEGER, "boomLength": INTEGER,
                                             "slewing": INTEGER})),
    }),
    "classification": record({
        "utilisationClass": STRING, "loadSpectrumFactor": NUMBER, "loadSpectrumClass": STRING,
        "currentGroup": STRING, "normativeGroup": nullable(STRING),
        "normativeCharacteristicNumber": nullable(INTEGER),
    }),
    "resource": RESOURCE,
}))


def screen_texts(count):
    return {"type": "object", "additionalProperties": STRING, "minProperties": count, "maxProperties": count}


SUMMARY = record({
    "file": STRING, "form": FORM, "accepted": BOOLEAN, "messages": TEXTS, "failures": FAILURES,
    "labels": screen_texts(41), "counts": screen_texts(15),
    "bars": {"type": "object", "additionalProperties": {"type": "integer", "minimum": 0, "maximum": 100},
             "minProperties": 15, "maxProperties": 15},
    "resource": RESOURCE, "values": VALUES, "remarks": nullable(record(REMARK_COUNTS)),
    "framePosition": INTEGER, "overloadPosition": INTEGER,
})
VERDICT = record({
    "file": STRING, "size": nullable(INTEGER), "form": FORM, "storedSum": nullable(INTEGER),
    "computedSum": nullable(INTEGER), "accepted": BOOLEAN, "failures": FAILURES, "error": nullable(STRING),
})
FLEET_ROW = record({
    "path": STRING, "size": INTEGER, "modified": {"type": "string", "pattern": ISO_STAMP},
    "inode": INTEGER, "changed": {"type": "string", "pattern": ISO_STAMP},
    "imageSum": nullable(INTEGER), "contentSha256": {"type": "string", "pattern": "^([0-9a-f]{64})?$"},
    "form": {"enum": ["raw", "archive", ""]}, "accepted": BOOLEAN, "failures": FAILURES, "craneModel": STRING,
    "craneSerial": nullable(INTEGER), "registrationNumber": STRING, "owner": STRING, "limiterSerial": STRING,
    **date("readingDate"), "readingSeconds": nullable(INTEGER), **date("installationDate"),
    "installationSeconds": nullable(INTEGER), "normativeGroup": STRING, "currentGroup": STRING,
    "normativeCharacteristicNumber": nullable(INTEGER), "characteristicNumber": nullable(NUMBER),
    "resourcePercent": nullable(NUMBER), "resourceYear": nullable(INTEGER), "powerOnSeconds": nullable(INTEGER),
    "loadSeconds": nullable(INTEGER), "cycles": nullable(INTEGER), "overloads": nullable(INTEGER),
    "overloads110To125": nullable(INTEGER), "overloadsOver125": nullable(INTEGER),
    **time("oldestFrameTime"), "oldestFrameSeconds": nullable(INTEGER), **time("newestFrameTime"),
    "newestFrameSeconds": nullable(INTEGER), **REMARK_COUNTS,
})
CRANE_ROW = record({
    "craneModel": STRING, "craneSerial": nullable(INTEGER), "owner": STRING, "resourcePercent": nullable(NUMBER),
    "resourceYear": nullable(INTEGER), "state": STRING, "readings": INTEGER, **date("readingDate"),
    "limiterSerial": STRING, "registrationNumber": STRING, "normativeGroup": STRING, "currentGroup": STRING,
    "powerOnSeconds": nullable(INTEGER), "overloads": nullable(INTEGER), "severeOverloadEpisodes": nullable(INTEGER),
    "path": STRING, "resourceAtLeast": BOOLEAN, "earlierLimiterSerials": TEXTS,
    "stateCodes": array_of({"type": "string", "pattern": "^[a-z0-9-]+$"}),
})

SCREEN_FRAME = record({
    "index": INTEGER, "valid": BOOLEAN,
    "screen": {"type": "array", "items": STRING, "minItems": 24, "maxItems": 24},
    "print": nullable({"type": "array", "items": STRING, "minItems": 20, "maxItems": 20}),
})
SCREEN_OVERLOAD = record({
    "index": INTEGER, "valid": BOOLEAN, "rows": {"type": "array", "items": STRING, "minItems": 7, "maxItems": 7},
})

SCHEMAS = {
    "verify": ("em5-cli verify --json: a verdict per file", array_of(VERDICT)),
    "summary": ("em5-cli summary --json: what the window shows after opening the file, and its values typed",
                SUMMARY),
    "frames": ("em5-cli frames --json: the frame viewer's texts of each frame", array_of(SCREEN_FRAME)),
    "frames.jsonl": ("em5-cli frames --jsonl: a frame", {"oneOf": [FRAME, INVALID_RECORD]}),
    "overloads": ("em5-cli overloads --json: the overload viewer's texts of each record", array_of(SCREEN_OVERLOAD)),
    "overloads.jsonl": ("em5-cli overloads --jsonl: an overload record", {"oneOf": [OVERLOAD, INVALID_RECORD]}),
    "cycles": ("em5-cli cycles --json: the working cycles in time order and the counts by load range",
               record({"span": STRING, "workingCycles": array_of(CYCLE), "loadRanges": array_of(LOAD_RANGE)})),
    "cycles.jsonl": ("em5-cli cycles --jsonl: a working cycle", CYCLE),
    "remarks": ("em5-cli remarks --json: each kind's line and every episode, the worst first",
                record({"ring": nullable(record({**time("first"), **time("last")})), "kinds": array_of(REMARK_KIND),
                        "episodes": array_of(EPISODE)})),
    "remarks.jsonl": ("em5-cli remarks --jsonl: an episode", EPISODE),
    "search": ("em5-cli search --json: the search panel's results",
               record({"items": TEXTS, "frames": array_of(INTEGER), "count": STRING})),
    "search.jsonl": ("em5-cli search --jsonl: where an event begins", HIT),
    "fleet": ("em5-cli fleet --json: a record per file", array_of(FLEET_ROW)),
    "fleet.jsonl": ("em5-cli fleet --jsonl: a file", FLEET_ROW),
    "fleet-by-crane": ("em5-cli fleet --by-crane --json: a record per crane", array_of(CRANE_ROW)),
    "fleet-by-crane.jsonl": ("em5-cli fleet --by-crane --jsonl: a crane", CRANE_ROW),
}


def schema_text(name):
    title, body = SCHEMAS[name]
    schema = {"$schema": "https://json-schema.org/draft/2020-12/schema", "$id": BASE + name + ".schema.json",
              "title": title, **body}
    return json.dumps(schema, ensure_ascii=False, indent=2) + "\n"


def main(arguments):
    check = arguments[:1] == ["--check"]
    folder = pathlib.Path(arguments[-1])
    stale = []
    for name in SCHEMAS:
        path = folder / (name + ".schema.json")
        text = schema_text(name)
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(str(path))
        else:
            path.write_text(text, encoding="utf-8")
    if check:
        known = {name + ".schema.json" for name in SCHEMAS}
        stale += [str(path) for path in folder.glob("*.schema.json") if path.name not in known]
    for path in stale:
        print(f"{path}: not as tools/write_schemas.py writes it", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
