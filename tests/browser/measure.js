// SPDX-License-Identifier: GPL-3.0-or-later
// Measures built pages laid out by the browser. The harness page that loads this script holds one
// iframe per page to measure and sets window.leafsmithProbes (words to look up) and
// window.leafsmithFonts (installed families to tell apart). The results are lines of
// "frame<TAB>key<TAB>value" written into <pre id="leafsmith-measurements"> once every frame has loaded.
(function () {
    'use strict';
    const lines = [];
    const clean = (value) => String(value).replace(/[\t\r\n]+/g, ' ');
    const put = (frame, key, value) => lines.push(frame + '\t' + clean(key) + '\t' + clean(value));
    const round = (x) => Math.round(x * 10) / 10;

    // The family a font-family list renders Latin text with: the first candidate whose glyph widths match.
    const canvas = document.createElement('canvas').getContext('2d');
    const sample = 'The quick brown fox jumps over 0123456789 iIlLmMwW .,;:!?';
    const widthOf = (family) => {
        canvas.font = '40px ' + family;
        return canvas.measureText(sample).width;
    };
    const rendersAs = (family) => {
        const width = widthOf(family);
        for (const candidate of window.leafsmithFonts || [])
            if (Math.abs(widthOf('"' + candidate + '"') - width) < 0.01)
                return candidate;
        return '?';
    };

    const BLOCKS = 'p,h1,h2,h3,h4,h5,h6,li,td,th,pre,div,dd,dt,blockquote,center';
    function findWord(root, word) {
        const walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const at = node.data.indexOf(word);
            if (at < 0 || node.parentElement.closest('style,script'))
                continue;
            const range = root.ownerDocument.createRange();
            range.setStart(node, at);
            range.setEnd(node, at + word.length);
            return range;
        }
        return null;
    }

    function measureFrame(index, doc) {
        const win = doc.defaultView;
        const content = doc.querySelector('.leafsmith-content');
        put(index, 'mode', doc.compatMode);
        if (!content)
            return;
        const box = content.getBoundingClientRect();
        put(index, 'content.left', round(box.left));
        put(index, 'content.width', round(box.width));
        // The template's column: the outermost cell around the content.
        let column = null;
        for (let up = content.parentElement; up; up = up.parentElement)
            if (up.tagName === 'TD')
                column = up;
        if (column) {
            const style = win.getComputedStyle(column);
            const rect = column.getBoundingClientRect();
            const left = rect.left + parseFloat(style.paddingLeft) + parseFloat(style.borderLeftWidth);
            put(index, 'column.left', round(left));
            put(index, 'column.width', round(column.clientWidth - parseFloat(style.paddingLeft) -
                                             parseFloat(style.paddingRight)));
        }
        // The document's own tables, not those nested in another of its tables.
        const outermost = (table) => {
            for (let up = table.parentElement.closest('table'); up && content.contains(up);
                 up = up.parentElement.closest('table'))
                table = up;
            return table;
        };
        const tables = [...content.querySelectorAll('table')].filter((t) => outermost(t) === t);
        tables.forEach((table, n) => {
            const rect = table.getBoundingClientRect();
            put(index, 'table.' + n + '.left', round(rect.left - box.left));
            put(index, 'table.' + n + '.width', round(rect.width));
        });
        [...content.querySelectorAll('img')].forEach((image, n) => {
            put(index, 'image.' + n + '.width', round(image.getBoundingClientRect().width));
            put(index, 'image.' + n + '.naturalWidth', image.naturalWidth);
            put(index, 'image.' + n + '.shown', image.complete && image.naturalWidth > 0 ? 'yes' : 'no');
        });
        [...content.querySelectorAll('math')].forEach((math, n) => {
            put(index, 'math.' + n + '.width', round(math.getBoundingClientRect().width));
            put(index, 'math.' + n + '.text', math.textContent);
        });
        for (const word of window.leafsmithProbes || []) {
            const range = findWord(content, word);
            if (!range)
                continue;
            const element = range.startContainer.parentElement;
            const block = element.closest(BLOCKS) || content;
            const style = win.getComputedStyle(element);
            const blockStyle = win.getComputedStyle(block);
            const rect = range.getBoundingClientRect();
            const blockRect = block.getBoundingClientRect();
            put(index, word + '.tag', block.tagName.toLowerCase());
            put(index, word + '.font', style.fontFamily);
            put(index, word + '.rendersAs', rendersAs(style.fontFamily));
            put(index, word + '.fontSize', style.fontSize);
            put(index, word + '.fontWeight', style.fontWeight);
            put(index, word + '.fontStyle', style.fontStyle);
            put(index, word + '.whiteSpace', style.whiteSpace);
            put(index, word + '.align', blockStyle.textAlign);
            put(index, word + '.left', round(rect.left - box.left));
            put(index, word + '.right', round(rect.right - box.left));
            put(index, word + '.blockLeft', round(blockRect.left - box.left));
            put(index, word + '.blockRight', round(blockRect.right - box.left));
            const inner = element.closest('table');
            const table = inner && content.contains(inner) ? outermost(inner) : null;
            if (table) {
                const tableRect = table.getBoundingClientRect();
                put(index, word + '.tableLeft', round(tableRect.left - box.left));
                put(index, word + '.tableWidth', round(tableRect.width));
            }
            const item = element.closest('li');
            if (item) {
                const itemStyle = win.getComputedStyle(item);
                put(index, word + '.listStyle', itemStyle.listStyleType);
                put(index, word + '.marker', win.getComputedStyle(item, '::marker').content);
                put(index, word + '.listItem', itemStyle.display === 'list-item' ? 'yes' : 'no');
            }
        }
    }

    window.addEventListener('load', () => {
        const frames = [...document.querySelectorAll('iframe')];
        frames.forEach((frame, index) => {
            try {
                measureFrame(index, frame.contentDocument);
            } catch (error) {
                put(index, 'error', error);
            }
        });
        const pre = document.createElement('pre');
        pre.id = 'leafsmith-measurements';
        pre.textContent = lines.join('\n');
        document.body.appendChild(pre);
    });
})();
