// A picture of the web view: a PNG that decodes, of the given size or larger, showing more than
// one colour (a blank or one-colour picture is not a page).
//   node picture_of_a_page.mjs FILE
import fs from 'node:fs';
import { decodePng } from '../../agent_tools/e2e/png_pixels.mjs';

const picture = decodePng(fs.readFileSync(process.argv[2]));
const colours = new Set();
for (let y = 0; y < picture.height; y += 4) {
  for (let x = 0; x < picture.width; x += 4) colours.add(picture.at(x, y).join(','));
}
if (picture.width < 100 || picture.height < 100) {
  console.error(`the picture is ${picture.width}×${picture.height}`);
  process.exit(1);
}
if (colours.size < 2) {
  console.error(`the ${picture.width}×${picture.height} picture is of one colour ${[...colours][0]}`);
  process.exit(1);
}
console.log(`a ${picture.width}×${picture.height} picture of ${colours.size} colours`);
