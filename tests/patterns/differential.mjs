// Asks Node's own engine and our matcher the same questions, and prints every answer on which they differ.
//
// Usage: node differential.mjs PROBE [RANDOM [SEED]]
// PROBE is the zunari-pattern-probe program; RANDOM (500 by default) is the number of random triples beside the
// hand-written ones. The exit status is 1 when an answer differs, unless ECMAScript refuses the pattern for syntax
// that we keep from another dialect.
import { spawnSync } from "node:child_process";
import { EXTENSION, handWritten, random } from "./corpus.mjs";

const [probe, count = "500", seed = "1"] = process.argv.slice(2);
if (!probe) {
    console.error("usage: node differential.mjs PROBE [RANDOM [SEED]]");
    process.exit(2);
}

const units = (text) => Array.from({ length: text.length }, (_, i) => text.charCodeAt(i));
const text = (units) => String.fromCharCode(...units);

// As the language reads a search: the global flag, one search from the start, nothing found from outside the text.
function expected({ pattern, text, start }) {
    let expression;
    try {
        expression = new RegExp(pattern, "g");
    } catch (error) {
        if (error instanceof SyntaxError)
            return { invalid: error.message };
        throw error;
    }
    if (start < 0 || start > text.length)
        return { index: null };
    expression.lastIndex = start;
    const match = expression.exec(text);
    return match ? { index: match.index, groups: [...match].map((group) => group ?? null) } : { index: null };
}

function ours(triples) {
    const questions = triples.map(({ pattern, text, start }) =>
        JSON.stringify({ p: units(pattern), t: units(text), s: start }));
    const run = spawnSync(probe, { input: questions.join("\n") + "\n", maxBuffer: 1 << 30, encoding: "utf8" });
    if (run.status !== 0)
        throw new Error(`${probe} ended with ${run.status ?? run.signal}: ${run.stderr}`);
    const answers = run.stdout.split("\n").filter(Boolean).map((line) => JSON.parse(line));
    if (answers.length !== triples.length)
        throw new Error(`${probe} answered ${answers.length} of ${triples.length} questions`);
    return answers.map((answer) => {
        if (answer.invalid)
            return { invalid: text(answer.invalid) };
        if (answer.failed)
            return { failed: text(answer.failed) };
        if (answer.index === null)
            return { index: null };
        return { index: answer.index, groups: answer.groups.map((group) => group && text(group)) };
    });
}

function same(node, zunari) {
    if ("invalid" in node || "invalid" in zunari)
        return "invalid" in node && "invalid" in zunari;
    return JSON.stringify(node) === JSON.stringify(zunari);
}

// What a random pattern holds of the features on which the hand-written classes dwell.
const FEATURES = [
    ["lookbehind", /\(\?<[=!]/],
    ["reference", /\\[1-9]|\\k/],
    ["empty class", /\[\]/],
    ["quantified group", /\)(?:[*+?]|\{\d)/],
];

function features(pattern) {
    const found = FEATURES.filter(([, test]) => test.test(pattern)).map(([name]) => name);
    return found.length ? ` [${found.join(", ")}]` : "";
}

function show(answer) {
    if ("invalid" in answer)
        return `invalid (${answer.invalid})`;
    if ("failed" in answer)
        return `failed (${answer.failed})`;
    if (answer.index === null)
        return "null";
    return `${answer.index} ${JSON.stringify(answer.groups)}`;
}

// Syntax that we may keep from another dialect: the inline case option, possessive quantifiers, atomic groups and
// comments. A pattern that ECMAScript refuses for it is marked, not counted, wherever it comes from.
const EXTENSION_SYNTAX = /\(\?(?:i[):]|>|#)|[*+?}]\+/;

function marked(triple, node, zunari) {
    return triple.cls === EXTENSION
           || ("invalid" in node && !("invalid" in zunari) && EXTENSION_SYNTAX.test(triple.pattern));
}

const triples = [...handWritten(), ...random(Number(seed), Number(count))];
const answers = ours(triples);
const classes = new Map();
const differences = [];
for (const [i, triple] of triples.entries()) {
    const node = expected(triple);
    const zunari = answers[i];
    const totals = classes.get(triple.cls) ?? { triples: 0, differ: 0, marked: 0 };
    classes.set(triple.cls, totals);
    ++totals.triples;
    if (!same(node, zunari)) {
        const extension = marked(triple, node, zunari);
        ++totals[extension ? "marked" : "differ"];
        differences.push({ ...triple, node, zunari, extension });
    }
}

const counted = differences.filter(({ extension }) => !extension).length;
const handCount = triples.filter(({ cls }) => cls !== "random").length;
console.log(`${triples.length} triples (${handCount} hand-written, ${count} random from seed ${seed}): ` +
            `${triples.length - differences.length} agree, ${counted} differ, ${differences.length - counted} ` +
            `marked (syntax kept from another dialect, not counted)`);
const column = (number, width) => String(number).padStart(width);
for (const [cls, totals] of classes) {
    console.log(`  ${cls.padEnd(12)} ${column(totals.triples, 6)} triples ${column(totals.differ, 6)} differ ` +
                `${column(totals.marked, 4)} marked`);
}
for (const extension of [false, true]) {
    for (const [cls] of classes) {
        const here = differences.filter((difference) => difference.cls === cls && difference.extension === extension);
        if (here.length)
            console.log(`\n${cls}${extension && cls !== EXTENSION ? " (marked)" : ""}:`);
        for (const { pattern, text, start, node, zunari } of here)
            console.log(`  ${JSON.stringify(pattern)} on ${JSON.stringify(text)} from ${start}: ` +
                        `node ${show(node)}, ours ${show(zunari)}${cls === "random" ? features(pattern) : ""}`);
    }
}
process.exit(counted ? 1 : 0);
