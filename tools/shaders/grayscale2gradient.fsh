// The grey levels of a picture become shades of one tint. The tint may exceed 1 per channel,
// so bright greys saturate towards white-tinted highlights.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;
uniform vec3 u_color;

void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(clamp(grey * u_color, 0.0, 1.0), c.a);
}
