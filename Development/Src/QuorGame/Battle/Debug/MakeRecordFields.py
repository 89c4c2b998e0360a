#!/usr/bin/env python3
"""Writes the field lists of the four battle records from their sheet layouts.

  MakeRecordFields.py <out header> <t_unit_param.btx> <t_unit_battle.btx> ...

For each sheet the header defines VDK_RECORD_FIELDS_<sheet>(X, XA, XB), one
entry per named field that has a console accessor:
  X(sheet, field, member)   a plain field
  XA(sheet, field, member)  an array field
  XB(sheet, field, member)  a one-bit field of a bit group
Member names follow the plan-data compiler's row structs (km_<name>, and
km_<group>_<name> for bits); widths, signs and element counts come from those
structs, so nothing of the layout is repeated here.
"""
import sys

# Fields the battle logic uses directly; they have no accessor.
EXCLUDED = {
    "t_unit_param": {
        "hp_eq_forecast", "ap_eq_forecast", "ap_charge_eq_forecast", "str_eq_forecast",
        "mgc_eq_forecast", "spd_eq_forecast", "idn_eq_forecast", "impress_eq_forecast",
        "aim_main_weapon_id", "aim_sub_weapon_id",
    },
    "t_unit_battle": {"tension_base", "tension_style", "logic_flag", "logic_array"},
    "t_union_param": {"push_jin_id", "force_add_flag"},
    "t_union_battle": {"logic_flag", "logic_array", "last_turn_tension", "tension_up_turn_count",
                       "tension_hendo", "entry_turn_no"},
}
# Runs of fields excluded by their first and last name, in layout order.
EXCLUDED_RUNS = {
    "t_unit_battle": [("moral_bonus_str", "moral_bonus_eq_shield_eva_mgc"),
                      ("param_bonus_apc", "param_bonus_eq_shield_eva_mgc"),
                      ("eq_style_lv_oh_oh", "eq_style_lv_s_th"),
                      ("mgc_category_lv_totsugeki", "mgc_category_lv_kinki")],
}
GROUP_BITS = {"8bit": 8, "8b": 8, "16bit": 16, "16b": 16, "32bit": 32, "32b": 32}


def directive_rows(path):
    rows = {}
    excluded = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\r\n").split("\t")
            if cells[0] == "##":
                excluded.update(i for i, c in enumerate(cells) if c == "#_")
            elif cells[0].startswith("#") and cells[0] not in rows:
                rows[cells[0]] = cells
    return rows, excluded


def fields(sheet, path):
    rows, excluded = directive_rows(path)
    types, names = rows.get("#TYPE"), rows.get("#MEMBER")
    dims = rows.get("#DIM", [])
    if not types or not names:
        sys.exit(f"{path}: no #TYPE or #MEMBER line")
    out = []
    c = 1
    while c < len(types):
        t = types[c].strip()
        if c in excluded or not t:
            c += 1
            continue
        if t.lower() in GROUP_BITS:
            count = GROUP_BITS[t.lower()]
            group = types[c + 1] if c + 1 < len(types) else ""
            for j in range(count):
                name = names[c + j] if c + j < len(names) else ""
                if name:
                    out.append(("XB", name, f"km_{group}_{name}"))
            c += count
            continue
        name = names[c] if c < len(names) else ""
        dim = dims[c].strip() if c < len(dims) else ""
        if name:
            out.append(("XA" if dim not in ("", "1") else "X", name, f"km_{name}"))
        c += 1
    skip = set(EXCLUDED.get(sheet, ()))
    order = [n for _, n, _ in out]
    for first, last in EXCLUDED_RUNS.get(sheet, ()):
        if first not in order or last not in order:
            sys.exit(f"{path}: excluded run {first}..{last} not in the layout")
        skip.update(order[order.index(first):order.index(last) + 1])
    missing = skip - set(order)
    if missing:
        sys.exit(f"{path}: excluded fields not in the layout: {sorted(missing)}")
    return [f for f in out if f[1] not in skip]


def main():
    out_path, sources = sys.argv[1], sys.argv[2:]
    text = ["// Written by MakeRecordFields.py from the battle record layouts; do not edit.",
            "#pragma once", ""]
    for path in sources:
        sheet = path.replace("\\", "/").rsplit("/", 1)[-1].rsplit(".", 1)[0]
        text.append(f"#define VDK_RECORD_FIELDS_{sheet}(X, XA, XB) \\")
        for kind, name, member in fields(sheet, path):
            text.append(f"    {kind}({sheet}, {name}, {member}) \\")
        text.append("")
        text.append("")
    new = "\n".join(text)
    try:
        with open(out_path, encoding="utf-8") as f:
            if f.read() == new:
                return
    except OSError:
        pass
    with open(out_path + ".tmp", "w", encoding="utf-8") as f:
        f.write(new)
    import os
    os.replace(out_path + ".tmp", out_path)


if __name__ == "__main__":
    main()
