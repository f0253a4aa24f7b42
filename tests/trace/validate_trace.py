"""Checks every line of a decision trace against the trace's JSON Schema.

    validate_trace.py SCHEMA TRACE

Prints each line that does not meet the schema with the reason, and ends with
a line that counts them; the exit status is 1 when any line fails.
"""
import json
import sys

import jsonschema


def main(schema_path, trace_path):
    with open(schema_path, encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failed = 0
    count = 0
    with open(trace_path, encoding="utf-8") as trace:
        for number, line in enumerate(trace, start=1):
            count += 1
            try:
                errors = list(validator.iter_errors(json.loads(line)))
            except json.JSONDecodeError as error:
                errors = [error]
            for error in errors[:1]:
                failed += 1
                print(f"{trace_path}:{number}: {getattr(error, 'message', error)}")
    if failed:
        print(f"{failed} of {count} lines do not meet the schema")
        return 1
    print(f"{count} lines meet the schema")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
