// Prints the tonal-spot roles of a table of seeds, as the expected values of the seed scheme test.
import {
  Hct,
  MaterialDynamicColors,
  SchemeTonalSpot,
} from '@material/material-color-utilities';

const seeds = [
  0xFF2196F3, 0xFF6750A4, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF,
  0xFFFF00FF, 0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFFB00020, 0xFF4CAF50, 0xFFFF9800,
  0xFF795548, 0xFF123456, 0xFFF8BBD0, 0xFF1B5E20, 0xFF3F51B5, 0xFFE1F5FE,
];
const roles = {
  primary: 'primary', onPrimary: 'onPrimary', primaryContainer: 'primaryContainer',
  onPrimaryContainer: 'onPrimaryContainer', primaryFixed: 'primaryFixed',
  primaryFixedDim: 'primaryFixedDim', onPrimaryFixed: 'onPrimaryFixed',
  onPrimaryFixedVariant: 'onPrimaryFixedVariant', secondary: 'secondary',
  onSecondary: 'onSecondary', secondaryContainer: 'secondaryContainer',
  onSecondaryContainer: 'onSecondaryContainer', secondaryFixed: 'secondaryFixed',
  secondaryFixedDim: 'secondaryFixedDim', onSecondaryFixed: 'onSecondaryFixed',
  onSecondaryFixedVariant: 'onSecondaryFixedVariant', tertiary: 'tertiary',
  onTertiary: 'onTertiary', tertiaryContainer: 'tertiaryContainer',
  onTertiaryContainer: 'onTertiaryContainer', tertiaryFixed: 'tertiaryFixed',
  tertiaryFixedDim: 'tertiaryFixedDim', onTertiaryFixed: 'onTertiaryFixed',
  onTertiaryFixedVariant: 'onTertiaryFixedVariant', error: 'error', onError: 'onError',
  errorContainer: 'errorContainer', onErrorContainer: 'onErrorContainer', surface: 'surface',
  onSurface: 'onSurface', surfaceDim: 'surfaceDim', surfaceBright: 'surfaceBright',
  surfaceContainerLowest: 'surfaceContainerLowest', surfaceContainerLow: 'surfaceContainerLow',
  surfaceContainer: 'surfaceContainer', surfaceContainerHigh: 'surfaceContainerHigh',
  surfaceContainerHighest: 'surfaceContainerHighest', onSurfaceVariant: 'onSurfaceVariant',
  outline: 'outline', outlineVariant: 'outlineVariant', shadow: 'shadow', scrim: 'scrim',
  inverseSurface: 'inverseSurface', onInverseSurface: 'inverseOnSurface',
  inversePrimary: 'inversePrimary', surfaceTint: 'surfaceTint',
};
const hex = (argb) => '0x' + (argb >>> 0).toString(16).toUpperCase().padStart(8, '0');
const out = [];
for (const seed of seeds) {
  for (const dark of [false, true]) {
    const scheme = new SchemeTonalSpot(Hct.fromInt(seed), dark, 0.0);
    const entry = {seed: hex(seed), brightness: dark ? 'dark' : 'light', roles: {}};
    for (const [ours, theirs] of Object.entries(roles)) {
      entry.roles[ours] = hex(MaterialDynamicColors[theirs].getArgb(scheme));
    }
    out.push(entry);
  }
}
process.stdout.write(JSON.stringify(out, null, 1) + '\n');
