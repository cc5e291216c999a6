// Runs the searches that shape.txt names over text.txt, as search.zun does.
import { readFileSync } from "node:fs";
import { join } from "node:path";

const folder = process.argv[2];
const [source, searches] = readFileSync(join(folder, "shape.txt"), "utf8").split("\n");
const text = readFileSync(join(folder, "text.txt"), "utf8");
const pattern = new RegExp(source, "g");
const length = text.length;
let at = 0;
let found = 0;
let total = 0;
for (let i = 0; i < Number(searches); i++) {
    pattern.lastIndex = at;
    const match = pattern.exec(text);
    if (match === null) {
        at = 0;
        continue;
    }
    const index = match.index;
    const end = index + match[0].length;
    found++;
    total = (total * 31 + index + end) % 1000003;
    at = end > index ? end : end + 1;
    if (at > length)
        at = 0;
}
console.log(found, total);
