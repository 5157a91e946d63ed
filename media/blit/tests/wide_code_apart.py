#!/usr/bin/env python3
"""Fails when a function of the built library that is not wide code holds a VEX- or EVEX-encoded
instruction (AVX and later): the linker may keep such a function for callers that run on processors
without AVX2, which would then stop on an illegal instruction.

Wide code is every function whose name involves the namespace blit_detail::wide: no other unit can
emit a function of that name. The check also fails when no wide function holds such an instruction,
which would mean that the wide loops were not built for AVX2 at all.

Usage: wide_code_apart.py OBJDUMP LIBRARY
"""
import re
import subprocess
import sys

WIDE = "blit_detail::wide::"
FUNCTION = re.compile(r"^[0-9a-f]+ <(.+)>:$")
# Prefixes that may stand before a VEX or EVEX prefix: segment overrides and the address size.
LEGACY_PREFIXES = {"26", "2e", "36", "3e", "64", "65", "67"}
# In 64-bit code these bytes always begin a VEX (c4, c5) or EVEX (62) prefix.
VECTOR_PREFIXES = {"c4", "c5", "62"}


def needs_avx(instruction_bytes):
    for byte in instruction_bytes:
        if byte not in LEGACY_PREFIXES:
            return byte in VECTOR_PREFIXES
    return False


def functions_needing_avx(disassembly):
    """The names of the functions holding such an instruction, each with its first one."""
    found = {}
    function = None
    for line in disassembly.splitlines():
        header = FUNCTION.match(line)
        if header:
            function = header.group(1)
            continue
        # An instruction: "  address:\tbytes\tmnemonic operands", one to a line with -w.
        fields = line.split("\t")
        if function is None or len(fields) < 3 or not fields[0].strip().endswith(":"):
            continue
        if function not in found and needs_avx(fields[1].split()):
            found[function] = fields[2].strip()
    return found


def main():
    objdump, library = sys.argv[1], sys.argv[2]
    disassembly = subprocess.run([objdump, "-d", "-C", "-w", library], check=True, capture_output=True,
                                 text=True).stdout
    found = functions_needing_avx(disassembly)
    wide = [name for name in found if WIDE in name]
    outside = sorted(name for name in found if WIDE not in name)
    for name in outside:
        print(f"outside the wide code, yet needing AVX: {name}: {found[name]}")
    if not wide:
        print(f"no function of {WIDE} needs AVX: the wide loops were not built for AVX2")
    print(f"{len(wide)} wide functions need AVX, {len(outside)} others")
    return 1 if outside or not wide else 0


if __name__ == "__main__":
    sys.exit(main())
