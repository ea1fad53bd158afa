"""The commands the README, docs/ and bench/README.md show work as written on a fresh clone, and
their links lead to files of the tree.

Every command line of their code blocks is checked: the scripts, programs, folders and build
targets it names must exist, its options must be options of the program (as its --help lists
them), a build folder must be one that a documented command or script makes. The commands that
need neither a display nor the network nor root are run, in a folder of their own, with the
programs of the build under test in place of build/<any>/bin.

    check-documented-commands.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

SOURCE, BUILD = sys.argv[1], sys.argv[2]
PROGRAMS = ("plant-host", "plantdb", "soap-contracts", "plant-host-demo")
# Build folders the scripts make themselves.
MADE_BY_SCRIPTS = {"build/release", "build/test-plain", "build/test-sanitize", "build/fuzz", "build/package"}
# Build folders that the scripts make without the benchmarks.
NO_BENCHMARKS = {"build/release", "build/test-plain", "build/test-sanitize"}
# What may run here: local, quick, no window, no outside address.
RUNNABLE = {
    "plantdb": {"create", "stress", "days", "--help", "--version"},
    "soap-contracts": {"interfaces", "operations", "types", "request", "wsdl", "--help", "--version"},
    "plant-host": {"report", "check", "--help", "--version"},
}

failures = []


def fail(where, message):
    failures.append(f"{where}: {message}")


def documents():
    names = ["README.md", "bench/README.md"]
    names += sorted("docs/" + n for n in os.listdir(os.path.join(SOURCE, "docs")) if n.endswith(".md"))
    return names


def command_lines(name):
    """The command lines of a Markdown file's indented code blocks (a block follows a blank
    line), continuations joined."""
    lines, pending, in_block, after_blank = [], "", False, True
    with open(os.path.join(SOURCE, name), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            in_block = line.startswith("    ") and (in_block or after_blank)
            after_blank = not line.strip()
            if not in_block:
                continue
            text = (pending + " " + line.strip()).strip()
            if text.endswith("\\"):
                pending = text[:-1].strip()
                continue
            pending = ""
            lines.append((f"{name}:{number}", text))
    return lines


def without_comment(text):
    """The command without its trailing '# ...' remark (a '#' inside a word stays)."""
    return re.sub(r"\s+#\s.*$", "", text).strip()


def help_options(program, subcommand=None):
    path = os.path.join(BUILD, "bin", "plant-host" if program == "plant-host-demo" else program)
    args = [path] + ([subcommand] if subcommand else []) + ["--help"]
    out = subprocess.run(args, capture_output=True, text=True, env=environment(), timeout=120).stdout
    return set(re.findall(r"(--[a-z][a-z-]*)", out))


def environment():
    env = dict(os.environ)
    env.update({"QT_QPA_PLATFORM": "offscreen", "LC_ALL": "C.UTF-8"})
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    return env


def split(text):
    try:
        return shlex.split(text)
    except ValueError:
        return text.split()


def words_of(command):
    """The words after any VAR=value assignments and sudo."""
    words = split(command)
    while words and (re.match(r"^[A-Z_][A-Z0-9_]*=", words[0]) or words[0] == "sudo"):
        words.pop(0)
    return words


def documented_build_folders(all_lines):
    made = set(MADE_BY_SCRIPTS)
    for _, text in all_lines:
        for folder in re.findall(r"-B\s+(build/[\w.-]+)", text):
            made.add(folder)
    return made


def check(where, text, made):
    for part in re.split(r"\s*(?:&&|\|\||;|\|)\s*", without_comment(text)):
        words = words_of(part)
        if not words:
            continue
        program = words[0]
        for folder in re.findall(r"(?<![\w/.])(build/[\w.-]+)", part):
            if folder not in made and not folder.endswith((".db", ".deb")) and not os.path.splitext(folder)[1]:
                fail(where, f"{folder} is made by no documented command or script")
        if re.match(r"^(scripts|bench|packaging|tests)/", program):
            path = os.path.join(SOURCE, program)
            if not os.path.isfile(path):
                fail(where, f"{program} does not exist")
            elif not os.access(path, os.X_OK) and not program.endswith(".py"):
                fail(where, f"{program} is not executable")
            for word in words[1:]:
                names_file = re.match(r"^(scripts|bench|packaging)/", word) or re.search(r"\.(py|sh)$", word)
                if names_file and not os.path.exists(os.path.join(SOURCE, word)):
                    fail(where, f"{word} does not exist")
                if program.startswith("bench/") and word in NO_BENCHMARKS:
                    fail(where, f"{word} is built without the benchmarks")
            continue
        base = os.path.basename(program)
        if re.match(r"^build/[\w.-]+/bin/", program) and base not in PROGRAMS:
            if not os.path.exists(os.path.join(BUILD, "bin", base)) and "bench" not in program:
                fail(where, f"{base} is no program of the build")
        if base in PROGRAMS:
            subcommand = words[1] if len(words) > 1 and words[1] == "call" else None
            known = help_options(base, subcommand)
            for word in words[1:]:
                option = word.split("=", 1)[0]
                if option.startswith("--") and option not in known:
                    fail(where, f"{base} has no option {option}")
        if program == "cmake" and "--target" in words:
            target = words[words.index("--target") + 1]
            listing = subprocess.run(["cmake", "--build", BUILD, "--target", "help"], capture_output=True, text=True).stdout
            if not re.search(rf"^{re.escape(target)}:", listing, re.M):
                fail(where, f"the build has no target {target}")


def runnable(text):
    if re.search(r"[|;&<]|\bcall\b|example\.com|\bsudo\b|pg-server|postgresql://", without_comment(text)):
        return False
    words = words_of(without_comment(text).split(">")[0])
    if not words:
        return False
    base = os.path.basename(words[0])
    return base in RUNNABLE and len(words) > 1 and words[1] in RUNNABLE[base] and re.match(r"^build/[\w.-]+/bin/", words[0])


def run_all(lines):
    """Runs the runnable commands in order, in a folder where build/*/bin is the build's."""
    work = tempfile.mkdtemp()
    try:
        for folder in ("release", "dev", "bench", "test-plain"):
            os.makedirs(os.path.join(work, "build", folder))
            os.symlink(os.path.join(BUILD, "bin"), os.path.join(work, "build", folder, "bin"))
        env = environment()
        env.update({"HOME": work, "TMPDIR": work, "XDG_DATA_HOME": work + "/data", "PLANT_DB_ROLE_PASSWORD": "senha"})
        # The demo database that scripts/run.sh would have made.
        subprocess.run([os.path.join(BUILD, "bin", "plantdb"), "create", os.path.join(work, "build", "plant-demo.db")],
                       env=env, capture_output=True, check=True)
        for where, text in lines:
            if not runnable(text):
                continue
            command = without_comment(text)
            result = subprocess.run(["bash", "-c", command], cwd=work, env=env, capture_output=True, text=True, timeout=300)
            if result.returncode != 0:
                fail(where, f"'{command}' exits {result.returncode}: {result.stderr.strip()[:300]}")
            else:
                print(f"ran {where}: {command}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_links(name):
    """Every link to a file of the tree leads to one."""
    with open(os.path.join(SOURCE, name), encoding="utf-8") as f:
        for target in re.findall(r"\]\(([^)#:]+)(?:#[^)]*)?\)", f.read()):
            if not os.path.exists(os.path.join(SOURCE, os.path.dirname(name), target)):
                fail(name, f"the link {target} leads nowhere")


def main():
    for name in documents():
        check_links(name)
    all_lines = [line for name in documents() for line in command_lines(name)]
    made = documented_build_folders(all_lines)
    for where, text in all_lines:
        check(where, text, made)
    run_all(all_lines)
    for message in failures:
        print("FAIL", message)
    print(f"{len(all_lines)} documented command lines checked, {len(failures)} faults")
    return 1 if failures else 0


sys.exit(main())
