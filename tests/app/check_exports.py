#!/usr/bin/env python3
"""Checks what libquillora.so exports: the JNI entry points (JNI_OnLoad, Java_*) and exactly the
host's entry points listed in the expected file, nothing else."""

import argparse
import subprocess
import sys

# Defined by the linker in every shared object.
LINKER_SYMBOLS = {'_init', '_fini', '__bss_start', '_edata', '_end'}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--library', required=True)
    parser.add_argument('--expected', required=True)
    args = parser.parse_args()
    listing = subprocess.run(['nm', '-D', '--defined-only', '-C', args.library],
                             check=True, capture_output=True, text=True).stdout
    exported = set()
    for line in listing.splitlines():
        parts = line.split(' ', 2)
        if len(parts) == 3 and parts[2] not in LINKER_SYMBOLS:
            exported.add(parts[2])
    with open(args.expected, encoding='utf-8') as expected_file:
        expected = {line.strip() for line in expected_file if line.strip() and not line.startswith('#')}

    jni = {name for name in exported if name == 'JNI_OnLoad' or name.startswith('Java_')}
    failures = []
    if 'JNI_OnLoad' not in jni or len(jni) < 2:
        failures.append('the JNI entry points are not exported')
    for name in sorted(exported - jni - expected):
        failures.append('exported but not an entry point: ' + name)
    for name in sorted(expected - exported):
        failures.append('entry point not exported: ' + name)
    for failure in failures:
        print(failure)
    print(f'{len(exported)} symbols exported, {len(jni)} of them JNI entry points')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
